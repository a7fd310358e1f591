// Copyright 2026 quibo maintainers
//
// Licensed under the Apache License, Version 2.0 (the "License");
// you may not use this file except in compliance with the License.
// You may obtain a copy of the License at
//
//     http://www.apache.org/licenses/LICENSE-2.0
//
// Unless required by applicable law or agreed to in writing, software
// distributed under the License is distributed on an "AS IS" BASIS,
// WITHOUT WARRANTIES OR CONDITIONS OF ANY KIND, either express or implied.
// See the License for the specific language governing permissions and
// limitations under the License.

// The road benchmark: throughput and round-trip latency of Flip over Fast DDS through the
// project's CDR type supports, against a hand-written one-octet topic type with the same QoS, over
// shared memory and UDP on 127.0.0.1, the two timed in alternating rounds of one run; and the
// round trip of Flip in each fast mode (shared memory, data sharing, zero copy; taken after a
// wait or in the listeners; ROS 2's default QoS) against the floor of any round trip between two
// processes, a futex ping-pong, in the same rounds.
#include <fastrtps/attributes/LibrarySettingsAttributes.h>
#include <fastrtps/xmlparser/XMLProfileManager.h>
#include <linux/futex.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <new>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <fastdds/dds/domain/DomainParticipant.hpp>
#include <fastdds/dds/publisher/Publisher.hpp>
#include <fastdds/dds/subscriber/SampleInfo.hpp>
#include <fastdds/dds/subscriber/Subscriber.hpp>

#include "dds.hpp"
#include "flip_topic_type.hpp"
#include "options.hpp"
#include "qos.hpp"
#include "raw_octet_type.hpp"
#include "ratio_report.hpp"
#include "road_forms.hpp"
#include "sending.hpp"
#include "test_domain.hpp"

namespace fdds = eprosima::fastdds::dds;
using Clock = std::chrono::steady_clock;

namespace
{

constexpr const char * kProgram = "quibo_road_benchmark";

// What one run measures, for each side and transport: messages and pings in all, spread over
// the rounds, two batches of each side per round. Batches of 250 messages: short enough that
// rounds follow each other closely, and that a batch never waits for acknowledgements to make
// room in the writer, whose timing would then decide the figure.
struct Settings
{
  std::string package = "quibo_turtlesim_controller";
  uint32_t messages = 200000;
  uint32_t pings = 20000;
  uint32_t rounds = 400;
};

// The longest pause without progress before a measurement is given up.
constexpr double kTimeoutSeconds = 10.0;

// ---- Taking and writing, with or without loans ---------------------------------------------

// Takes the next valid sample of the reader and hands it to use: copied into sample, or with
// loans lent in place by the reader (zero copy) and returned after use. False when none is there.
template<typename Use>
bool take_next(fdds::DataReader & reader, void * sample, bool loans, Use use)
{
  fdds::SampleInfo info;
  if (!loans) {
    while (reader.take_next_sample(sample, &info) == ReturnCode_t::RETCODE_OK) {
      if (info.valid_data) {
        use(sample);
        return true;
      }
    }
    return false;
  }
  quibo_demo::LentSamples samples;
  fdds::SampleInfoSeq infos;
  while (reader.take(samples, infos, 1) == ReturnCode_t::RETCODE_OK) {
    const bool valid = infos[0].valid_data;
    if (valid) {
      use(samples.buffer()[0]);
    }
    reader.return_loan(samples, infos);
    if (valid) {
      return true;
    }
  }
  return false;
}

// Writes sample, or with loans a sample lent by the writer and built in place; false when the
// writer refused.
bool write_one(fdds::DataWriter & writer, void * sample, bool loans)
{
  if (!loans) {
    return writer.write(sample);
  }
  void * lent = nullptr;
  if (writer.loan_sample(
      lent, fdds::DataWriter::LoanInitializationKind::CONSTRUCTED_LOAN_INITIALIZATION) !=
    ReturnCode_t::RETCODE_OK)
  {
    return false;
  }
  if (!writer.write(lent)) {
    writer.discard_loan(lent);
    return false;
  }
  return true;
}

// ---- Reading --------------------------------------------------------------------------------

// What the taker takes from: a reader, a sample of the reader's type to take into, the writer
// that echoes each sample, or null, and whether both lend their samples (zero copy).
struct Source
{
  fdds::DataReader * reader = nullptr;
  void * sample = nullptr;
  fdds::DataWriter * echo = nullptr;
  bool loans = false;
};

// Takes every sample that arrives at one source, on a thread of its own, as the demo's subscriber
// does; counts them, and echoes each where the source says. One thread serves both lanes of a
// road in turn, so that where the scheduler puts it favours neither.
class Taker
{
public:
  // Starts the thread, taking from nothing.
  Taker()
  : thread_([this] {run();})
  {
  }

  ~Taker()
  {
    stop();
  }

  Taker(const Taker &) = delete;
  Taker & operator=(const Taker &) = delete;

  // Stops the thread; the readers may then be deleted.
  void stop()
  {
    running_ = false;
    if (thread_.joinable()) {
      thread_.join();
    }
  }

  // Takes from source from now on; returns once the thread does, so that a measurement that
  // follows does not wait for the switch.
  void use(const Source * source)
  {
    wanted_ = source;
    while (serving_ != source) {
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
  }

  // The number of samples taken so far.
  uint64_t taken()
  {
    std::lock_guard<std::mutex> lock(mutex_);
    return taken_;
  }

  // Waits until count samples have been taken in all, giving up when none came for the timeout;
  // sets last to the time the last one was taken. False when they stopped coming.
  bool wait_for(uint64_t count, std::chrono::duration<double> timeout, Clock::time_point & last)
  {
    const auto slice = std::chrono::milliseconds(100);
    std::unique_lock<std::mutex> lock(mutex_);
    wanted_count_ = count;
    Clock::time_point progress = Clock::now();
    uint64_t seen = taken_;
    while (!arrived_.wait_for(lock, slice, [this, count] {return taken_ >= count;})) {
      if (taken_ != seen) {
        seen = taken_;
        progress = Clock::now();
      } else if (Clock::now() - progress > timeout) {
        return false;
      }
    }
    last = last_;
    return true;
  }

private:
  // Waits for samples of the wanted source and takes them until stopped. A waiting thread is
  // woken only once the count it waits for is reached, so that it costs this thread nothing
  // before.
  void run()
  {
    const eprosima::fastrtps::Duration_t slice(0.001);
    while (running_) {
      const Source * source = wanted_;
      serving_ = source;
      if (source == nullptr) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        continue;
      }
      if (!source->reader->wait_for_unread_message(slice)) {
        continue;
      }
      while (take_next(
          *source->reader, source->sample, source->loans, [source](void * sample) {
            if (source->echo != nullptr) {
              write_one(*source->echo, sample, source->loans);
            }
          }))
      {
        bool reached = false;
        {
          std::lock_guard<std::mutex> lock(mutex_);
          last_ = Clock::now();
          reached = ++taken_ == wanted_count_;
        }
        if (reached) {
          arrived_.notify_all();
        }
      }
    }
  }

  std::atomic<bool> running_{true};
  std::atomic<const Source *> wanted_{nullptr};
  std::atomic<const Source *> serving_{nullptr};
  std::mutex mutex_;
  std::condition_variable arrived_;
  uint64_t taken_ = 0;
  uint64_t wanted_count_ = 0;
  Clock::time_point last_;
  std::thread thread_;  // last: it starts once the members above exist
};

// Takes the echoes on the calling thread, as a client waiting for its answer does.
class EchoWait
{
public:
  // Waits on the reader, taking into samples of the type, or taking them on loan.
  EchoWait(fdds::DataReader & reader, fdds::TopicDataType & type, bool loans)
  : reader_(reader), type_(type), sample_(type.createData()), loans_(loans)
  {
  }

  ~EchoWait()
  {
    type_.deleteData(sample_);
  }

  EchoWait(const EchoWait &) = delete;
  EchoWait & operator=(const EchoWait &) = delete;

  // Takes one valid sample, waiting at most the timeout; false when none came.
  bool take_one(const eprosima::fastrtps::Duration_t & timeout)
  {
    while (!take_next(reader_, sample_, loans_, [](void *) {})) {
      if (!reader_.wait_for_unread_message(timeout)) {
        return false;
      }
    }
    return true;
  }

private:
  fdds::DataReader & reader_;
  fdds::TopicDataType & type_;
  void * sample_;
  bool loans_;
};

// Echoes every ping in the reader's listener, on Fast DDS's own thread, as it arrives. Fast DDS
// may call it from two threads at once, one of them holding the reader's lock: each call takes
// into a sample of its own, and no lock is held around the reader's calls.
class EchoListener : public fdds::DataReaderListener
{
public:
  // Echoes samples of source's reader on its echo writer; type makes the samples taken into.
  EchoListener(const Source & source, fdds::TopicDataType * const & type)
  : source_(source), type_(type)
  {
  }

  // Takes every sample there is and echoes each.
  void on_data_available(fdds::DataReader * reader) override
  {
    void * sample = source_.loans ? nullptr : type_->createData();
    while (take_next(
        *reader, sample, source_.loans, [this](void * taken) {
          write_one(*source_.echo, taken, source_.loans);
        }))
    {
    }
    if (sample != nullptr) {
      type_->deleteData(sample);
    }
  }

private:
  const Source & source_;
  fdds::TopicDataType * const & type_;
};

// Sends the pings from the listener of the pong reader, on Fast DDS's own thread: each pong is
// timed as it arrives and the next ping written at once, so that no thread of the application
// stands between a pong and the next ping, as none does on the echo side. The caller only waits
// for the batch to end.
class PingChain : public fdds::DataReaderListener
{
public:
  // Pings are samples of the type, or written on loan with loans.
  PingChain(fdds::TopicDataType * const & type, const bool & loans)
  : type_(type), loans_(loans)
  {
  }

  ~PingChain()
  {
    if (ping_ != nullptr) {
      type_->deleteData(ping_);
    }
  }

  PingChain(const PingChain &) = delete;
  PingChain & operator=(const PingChain &) = delete;

  // Sends warm_up + count pings on writer, one after each pong; puts the round trips in
  // microseconds of all but the first warm_up into micros. False when a write was refused or the
  // pongs stopped coming for the timeout.
  bool run(
    fdds::DataWriter & writer, uint32_t warm_up, uint32_t count, std::vector<double> & micros)
  {
    std::unique_lock<std::mutex> lock(mutex_);
    if (ping_ == nullptr) {
      ping_ = type_->createData();
    }
    writer_ = &writer;
    unsent_ = warm_up + count;
    uncounted_ = warm_up;
    micros_.clear();
    micros_.reserve(count);
    failed_ = false;
    lock.unlock();
    send_next();
    lock.lock();
    const auto timeout = std::chrono::duration<double>(kTimeoutSeconds);
    size_t seen = 0;
    Clock::time_point progress = Clock::now();
    while (!failed_ && (uncounted_ > 0 || micros_.size() < count)) {
      if (ended_.wait_for(lock, std::chrono::milliseconds(100)) == std::cv_status::no_timeout) {
        continue;
      }
      const size_t answered = micros_.size() + warm_up - uncounted_;
      if (answered != seen) {
        seen = answered;
        progress = Clock::now();
      } else if (Clock::now() - progress > timeout) {
        failed_ = true;
      }
    }
    // Pongs that come after a failure find no writer and are dropped.
    writer_ = nullptr;
    micros.swap(micros_);
    return !failed_;
  }

  // Times every pong there is, and sends the next ping after each but the batch's last.
  void on_data_available(fdds::DataReader * reader) override
  {
    void * sample = loans_ ? nullptr : type_->createData();
    while (take_next(*reader, sample, loans_, [](void *) {})) {
      const Clock::time_point now = Clock::now();
      std::unique_lock<std::mutex> lock(mutex_);
      if (writer_ == nullptr) {
        continue;
      }
      if (uncounted_ > 0) {
        --uncounted_;
      } else {
        micros_.push_back(std::chrono::duration<double, std::micro>(now - sent_at_).count());
      }
      if (unsent_ == 0) {
        lock.unlock();
        ended_.notify_all();
      } else {
        lock.unlock();
        send_next();
      }
    }
    if (sample != nullptr) {
      type_->deleteData(sample);
    }
  }

private:
  // Writes the next ping, its time taken just before, unless the batch was given up; a refused
  // write ends the batch.
  void send_next()
  {
    std::unique_lock<std::mutex> lock(mutex_);
    fdds::DataWriter * writer = writer_;
    if (writer == nullptr) {
      return;
    }
    --unsent_;
    sent_at_ = Clock::now();
    lock.unlock();
    if (!write_one(*writer, ping_, loans_)) {
      lock.lock();
      failed_ = true;
      lock.unlock();
      ended_.notify_all();
    }
  }

  fdds::TopicDataType * const & type_;
  const bool & loans_;
  void * ping_ = nullptr;
  std::mutex mutex_;
  std::condition_variable ended_;
  fdds::DataWriter * writer_ = nullptr;  // null between batches
  uint32_t unsent_ = 0;  // pings still to be sent in the batch
  uint32_t uncounted_ = 0;  // warm-up pongs still to come
  std::vector<double> micros_;
  Clock::time_point sent_at_;
  bool failed_ = false;
};

// ---- The two ends ---------------------------------------------------------------------------

// One topic type between the two participants: a ping writer on the first with its reader on the
// second, which echoes on a pong writer back to a reader on the first.
class Lane
{
public:
  // Registers each side's type (which the lane then owns) and creates the four endpoints on the
  // topics rt/<name>_ping and rt/<name>_pong, of the road's own QoS or the one given, with data
  // sharing when asked and writing and taking every sample on loan with loans; false with a
  // reason in error.
  bool open(
    fdds::DomainParticipant & near, fdds::DomainParticipant & far,
    fdds::TopicDataType * near_type, fdds::TopicDataType * far_type, const std::string & name,
    Taker & taker, std::string & error, bool data_sharing = false, bool loans = false,
    const quibo_demo::Qos & qos = quibo_demo::Qos{})
  {
    taker_ = &taker;
    qos_ = qos;
    data_sharing_ = data_sharing;
    loans_ = loans;
    near_type_ = near_type;
    far_type_ = far_type;
    near_support_.reset(near_type);
    far_support_.reset(far_type);
    const fdds::TypeSupport & near_support = near_support_;
    const fdds::TypeSupport & far_support = far_support_;
    if (near_support.register_type(&near) != ReturnCode_t::RETCODE_OK ||
      far_support.register_type(&far) != ReturnCode_t::RETCODE_OK)
    {
      error = "cannot register the type " + near_support.get_type_name();
      return false;
    }
    ping_writer_ = writer(near, name + "_ping", near_support.get_type_name(), ping_watch_);
    pong_writer_ = writer(far, name + "_pong", far_support.get_type_name(), pong_watch_);
    ping_reader_ = reader(far, name + "_ping", far_support.get_type_name(), ping_reader_watch_);
    pong_reader_ = reader(near, name + "_pong", near_support.get_type_name(), pong_reader_watch_);
    ping_sample_ = far_type->createData();
    pings_ = Source{ping_reader_, ping_sample_, nullptr, loans};
    echoed_pings_ = Source{ping_reader_, ping_sample_, pong_writer_, loans};
    if (pong_reader_ != nullptr) {
      pong_wait_ = std::make_unique<EchoWait>(*pong_reader_, *near_type, loans);
    }
    if (ping_writer_ == nullptr || pong_writer_ == nullptr || ping_reader_ == nullptr ||
      pong_reader_ == nullptr)
    {
      error = "cannot create the endpoints of " + name;
      return false;
    }
    const std::chrono::duration<double> timeout(kTimeoutSeconds);
    // Both ends of both topics: a volatile reader drops what a writer sent before the reader
    // knew it, which would lose the first ping for good.
    if (!ping_watch_.wait_for_peer(timeout) || !pong_watch_.wait_for_peer(timeout) ||
      !ping_reader_watch_.wait_for_peer(timeout) || !pong_reader_watch_.wait_for_peer(timeout))
    {
      error = "the endpoints of " + name + " did not match within " +
        quibo_demo::seconds_text(kTimeoutSeconds);
      return false;
    }
    return true;
  }

  // Writes count samples as fast as the writer takes them; returns the seconds from the first
  // write to the last arrival, or a negative value with a reason in error.
  double throughput(uint32_t count, std::string & error)
  {
    error.clear();
    taker_->use(&pings_);
    void * sample = near_type_->createData();
    const uint64_t before = taker_->taken();
    quibo_demo::Sending sending;
    sending.loans = loans_;
    const Clock::time_point start = Clock::now();
    Clock::time_point last;
    const bool done = quibo_demo::write_all(
      *ping_writer_, sample, count, quibo_demo::kAcknowledgedEvery, ping_watch_, 1,
      kTimeoutSeconds, nullptr, sending, error) &&
      taker_->wait_for(before + count, std::chrono::duration<double>(kTimeoutSeconds), last);
    near_type_->deleteData(sample);
    if (!done) {
      error = error.empty() ? "messages stopped arriving" : error;
      return -1.0;
    }
    ping_writer_->wait_for_acknowledgments(eprosima::fastrtps::Duration_t(kTimeoutSeconds));
    return std::chrono::duration<double>(last - start).count();
  }

  // Sends pings one at a time, each after the echo of the one before: the echo side sends it
  // after its taker's wait and the pong is taken after a wait on the calling thread, or, with
  // listener, both ends take and send in their readers' listeners, on Fast DDS's own threads.
  // Returns the round-trip times in microseconds of all but the first warm_up, or nothing with a
  // reason in error.
  std::vector<double> round_trips(
    uint32_t warm_up, uint32_t count, std::string & error, bool listener = false)
  {
    error.clear();
    std::vector<double> micros;
    bool answered = false;
    if (listener) {
      ping_reader_->set_listener(&echo_);
      pong_reader_->set_listener(&chain_);
      answered = chain_.run(*ping_writer_, warm_up, count, micros);
      pong_reader_->set_listener(nullptr);
      ping_reader_->set_listener(nullptr);
    } else {
      taker_->use(&echoed_pings_);
      answered = waited_round_trips(warm_up, count, micros);
      taker_->use(nullptr);
    }
    if (!answered) {
      error = "a ping did not come back within " + quibo_demo::seconds_text(kTimeoutSeconds);
      micros.clear();
    }
    return micros;
  }

  // Releases the sample that pings are taken into.
  ~Lane()
  {
    if (ping_sample_ != nullptr) {
      far_type_->deleteData(ping_sample_);
    }
  }

private:
  // Sends each ping after the pong of the one before has been taken after a wait on this thread;
  // puts the round trips into micros as round_trips returns them. False when a pong did not come.
  bool waited_round_trips(uint32_t warm_up, uint32_t count, std::vector<double> & micros)
  {
    micros.reserve(count);
    bool answered = true;
    void * sample = near_type_->createData();
    const eprosima::fastrtps::Duration_t timeout(kTimeoutSeconds);
    for (uint32_t i = 0; i < warm_up + count; ++i) {
      const Clock::time_point start = Clock::now();
      answered = write_one(*ping_writer_, sample, loans_) && pong_wait_->take_one(timeout);
      if (!answered) {
        break;
      }
      if (i >= warm_up) {
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
      }
    }
    near_type_->deleteData(sample);
    return answered;
  }

  // A writer of the lane's QoS on a new topic, its matches counted by watch; null on failure.
  fdds::DataWriter * writer(
    fdds::DomainParticipant & participant,
    const std::string & topic, const std::string & type, quibo_demo::PeerWatch & watch)
  {
    fdds::Topic * created = participant.create_topic("rt/" + topic, type, fdds::TOPIC_QOS_DEFAULT);
    fdds::Publisher * publisher = participant.create_publisher(fdds::PUBLISHER_QOS_DEFAULT);
    return created == nullptr || publisher == nullptr ? nullptr :
           publisher->create_datawriter(
      created, quibo_demo::writer_qos(data_sharing_, qos_), &watch);
  }

  // A reader of the lane's QoS on a new topic, its matches counted by watch (which hears of
  // nothing else, so that no call is added per sample) until a listener of the round trips takes
  // its place; null on failure.
  fdds::DataReader * reader(
    fdds::DomainParticipant & participant,
    const std::string & topic, const std::string & type, quibo_demo::PeerWatch & watch)
  {
    fdds::Topic * created = participant.create_topic("rt/" + topic, type, fdds::TOPIC_QOS_DEFAULT);
    fdds::Subscriber * subscriber = participant.create_subscriber(fdds::SUBSCRIBER_QOS_DEFAULT);
    return created == nullptr || subscriber == nullptr ? nullptr :
           subscriber->create_datareader(
      created, quibo_demo::reader_qos(data_sharing_, qos_), &watch,
      fdds::StatusMask::subscription_matched());
  }

  // The types, which the takers' samples need, outlive them.
  fdds::TypeSupport near_support_;
  fdds::TypeSupport far_support_;
  fdds::TopicDataType * near_type_ = nullptr;  // owned by near_support_
  fdds::TopicDataType * far_type_ = nullptr;  // owned by far_support_
  quibo_demo::PeerWatch ping_watch_;
  quibo_demo::PeerWatch pong_watch_;
  quibo_demo::PeerWatch ping_reader_watch_;
  quibo_demo::PeerWatch pong_reader_watch_;
  Taker * taker_ = nullptr;
  void * ping_sample_ = nullptr;
  Source pings_;
  Source echoed_pings_;
  EchoListener echo_{echoed_pings_, far_type_};
  PingChain chain_{near_type_, loans_};
  fdds::DataReader * pong_reader_ = nullptr;
  std::unique_ptr<EchoWait> pong_wait_;
  fdds::DataWriter * ping_writer_ = nullptr;
  fdds::DataWriter * pong_writer_ = nullptr;
  fdds::DataReader * ping_reader_ = nullptr;
  bool data_sharing_ = false;
  bool loans_ = false;
  quibo_demo::Qos qos_;
};

// A subject lane ([0], Flip through the type supports) and a baseline lane ([1], the hand-written
// octet).
using Lanes = Lane[2];

// The two participants of one transport, two pairs of lanes between them, and the thread that
// takes for all. In the first pair the subject lane was created first, in the second the baseline
// lane: the lane created first runs a few percent faster over shared memory, whatever its type.
struct Road
{
  // The taker stops before the participants delete the readers it takes from.
  ~Road()
  {
    taker.stop();
  }

  Lanes pairs[2];
  Taker taker;
  quibo_demo::Participant near;
  quibo_demo::Participant far;
};

// Creates the participants and both pairs of lanes over the transport; false with a reason in
// error.
bool open_road(
  Road & road, quibo_demo::Transport transport, const quibo_bench::RoadForms & forms,
  std::string & error)
{
  quibo_demo::Options options;
  options.transport = transport;
  options.domain = quibo_demo::test_domain();
  road.near = quibo_demo::make_participant(options, std::string(kProgram) + "_near", error);
  road.far = road.near ? quibo_demo::make_participant(
    options, std::string(kProgram) + "_far",
    error) : nullptr;
  if (!road.far) {
    return false;
  }
  quibo_demo::MessageForm writer_form;
  quibo_demo::MessageForm reader_form;
  if (!forms.resolve(writer_form, reader_form, error)) {
    return false;
  }
  const std::string base = "road_benchmark_" + std::to_string(getpid()) + "_" +
    quibo_demo::transport_name(transport);
  const auto open_subject = [&](Lanes & lanes, const std::string & name) {
      return lanes[0].open(
        *road.near, *road.far, new quibo_demo::FlipTopicType(writer_form),
        new quibo_demo::FlipTopicType(reader_form), name + "_flip", road.taker, error);
    };
  const auto open_baseline = [&](Lanes & lanes, const std::string & name) {
      return lanes[1].open(
        *road.near, *road.far, new quibo_bench::RawOctetType(),
        new quibo_bench::RawOctetType(), name + "_raw", road.taker, error);
    };
  return open_subject(road.pairs[0], base + "_a") && open_baseline(road.pairs[0], base + "_a") &&
         open_baseline(road.pairs[1], base + "_b") && open_subject(road.pairs[1], base + "_b");
}

// ---- Measuring ------------------------------------------------------------------------------

// The times of one side of a ratio, one per round.
struct Series
{
  std::vector<double> values[2];  // [0] subject, [1] baseline
};

// Returns the q-quantile of the values (0 <= q <= 1), by the nearest rank.
double quantile(std::vector<double> values, double q)
{
  std::sort(values.begin(), values.end());
  const size_t rank = static_cast<size_t>(q * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(rank, values.size() - 1)];
}

// Everything measured of one side over one transport.
struct Side
{
  uint32_t messages = 0;
  double throughput_seconds = 0.0;
  std::vector<double> trips;  // microseconds
};

// Measures both lanes of the road in rounds after a warm-up of each; adds a series per ratio.
// A round measures subject, baseline, baseline, subject (the next one baseline first), so that
// what favours the lane that goes first, or a drift of the machine's speed, cancels out within
// the round. False with a reason in error.
bool run_lanes(
  Lanes & lanes, const Settings & settings, const std::string & prefix,
  std::map<std::string, Series> & series, Side sides[2], std::string & error)
{
  const uint32_t batch_messages = settings.messages / (2 * settings.rounds);
  const uint32_t batch_pings = settings.pings / (2 * settings.rounds);
  // Half a batch of each, not counted: discovery and first allocations are behind them then.
  for (Lane & lane : lanes) {
    if (lane.throughput(batch_messages / 2 + 1, error) < 0.0) {
      return false;
    }
    lane.round_trips(batch_pings / 2 + 1, 0, error);
    if (!error.empty()) {
      return false;
    }
  }
  for (uint32_t round = 0; round < settings.rounds; ++round) {
    const int first = static_cast<int>(round % 2);
    const int order[4] = {first, 1 - first, 1 - first, first};
    double milliseconds[2] = {0.0, 0.0};
    for (const int side : order) {
      const double seconds = lanes[side].throughput(batch_messages, error);
      if (seconds < 0.0) {
        return false;
      }
      milliseconds[side] += seconds * 1e3;
      sides[side].messages += batch_messages;
      sides[side].throughput_seconds += seconds;
    }
    std::vector<double> trips[2];
    for (const int side : order) {
      const std::vector<double> batch = lanes[side].round_trips(0, batch_pings, error);
      if (batch.empty()) {
        return false;
      }
      trips[side].insert(trips[side].end(), batch.begin(), batch.end());
      sides[side].trips.insert(sides[side].trips.end(), batch.begin(), batch.end());
    }
    for (int side = 0; side < 2; ++side) {
      series[prefix + "/throughput"].values[side].push_back(milliseconds[side]);
      series[prefix + "/latency_median"].values[side].push_back(quantile(trips[side], 0.5));
      series[prefix + "/latency_p99"].values[side].push_back(quantile(trips[side], 0.99));
    }
  }
  return true;
}

// ---- The floor and the fast modes ------------------------------------------------------------

// The least that a round trip between two processes costs: a word in shared memory, set and woken
// through a futex by each side in turn, between this process and a child of its own.
class FutexFloor
{
public:
  FutexFloor() = default;
  FutexFloor(const FutexFloor &) = delete;
  FutexFloor & operator=(const FutexFloor &) = delete;

  // Maps the word and starts the child, before any thread of Fast DDS exists; false when either
  // fails.
  bool start()
  {
    void * page = mmap(
      nullptr, sizeof(std::atomic<uint32_t>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS,
      -1, 0);
    if (page == MAP_FAILED) {
      return false;
    }
    word_ = new (page) std::atomic<uint32_t>(kIdle);
    child_ = fork();
    if (child_ == 0) {
      // The child answers pings until told to quit, or until this process is gone.
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      while (wait_for_other_than(kPong) != kQuit) {
        set(kPong);
      }
      _exit(0);
    }
    return child_ > 0;
  }

  // Ends the child and unmaps the word.
  ~FutexFloor()
  {
    if (child_ > 0) {
      set(kQuit);
      waitpid(child_, nullptr, 0);
    }
    if (word_ != nullptr) {
      munmap(word_, sizeof(*word_));
    }
  }

  // Times count round trips: the word set to ping and the child woken, then a wait until it has
  // set it to pong. Returns the times in microseconds.
  std::vector<double> round_trips(uint32_t count)
  {
    std::vector<double> micros;
    micros.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
      const Clock::time_point start = Clock::now();
      set(kPing);
      wait_for_other_than(kPing);
      micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    return micros;
  }

private:
  static constexpr uint32_t kIdle = 0;
  static constexpr uint32_t kPing = 1;
  static constexpr uint32_t kPong = 2;
  static constexpr uint32_t kQuit = 3;

  // The futex call on the word, shared between the processes (no private flag).
  long futex(int operation, uint32_t value)  // NOLINT(runtime/int): the syscall's own type
  {
    return syscall(
      SYS_futex, reinterpret_cast<uint32_t *>(word_), operation, value, nullptr,
      nullptr, 0);
  }

  // Stores the value and wakes the other side.
  void set(uint32_t value)
  {
    word_->store(value);
    futex(FUTEX_WAKE, 1);
  }

  // Waits until the word holds another value than mine (the idle one counts as mine); returns it.
  uint32_t wait_for_other_than(uint32_t mine)
  {
    uint32_t value = word_->load();
    while (value == mine || value == kIdle) {
      futex(FUTEX_WAIT, value);
      value = word_->load();
    }
    return value;
  }

  std::atomic<uint32_t> * word_ = nullptr;
  pid_t child_ = -1;
};

// A fast mode of the road over shared memory: data sharing on or off, every sample written and
// taken on loan or not.
struct Mode
{
  const char * name;
  bool data_sharing;
  bool loans;
};

constexpr Mode kModes[] = {
  {"shm", false, false}, {"data_sharing", true, false}, {"zero_copy", true, true}};

// How the two ends take their samples: after a wait (the echo side's taker thread, the pinging
// thread), or in the readers' listeners on Fast DDS's threads.
constexpr const char * kReceptions[] = {"wait", "listener"};

constexpr size_t kModeCount = std::size(kModes);
// The round trips kept: each mode's with each reception, then the floor's.
constexpr size_t kFloorTrips = kModeCount * 2;
using Trips = std::vector<double>[kFloorTrips + 1];

// The two participants of one mode and a lane of Flip between them.
struct ModeRoad
{
  ~ModeRoad()
  {
    taker.stop();
  }

  Lane lane;
  Taker taker;
  quibo_demo::Participant near;
  quibo_demo::Participant far;
};

// ROS 2's default QoS (reliable, volatile, keep_last 10): what an rclcpp publisher and
// subscription take unless told otherwise, and so what the fast modes are measured with.
quibo_demo::Qos ros_default_qos()
{
  quibo_demo::QosRequest request;
  request.profile = "default";
  return quibo_demo::requested_qos(request);
}

// Creates the participants over shared memory and the lane of Flip in the mode, of ROS 2's
// default QoS; false with a reason in error.
bool open_mode_road(
  ModeRoad & road, const Mode & mode, const quibo_bench::RoadForms & forms,
  std::string & error)
{
  quibo_demo::Options options;
  options.domain = quibo_demo::test_domain();
  road.near = quibo_demo::make_participant(options, std::string(kProgram) + "_near", error);
  road.far = road.near ? quibo_demo::make_participant(
    options, std::string(kProgram) + "_far", error) : nullptr;
  quibo_demo::MessageForm writer_form;
  quibo_demo::MessageForm reader_form;
  if (!road.far || !forms.resolve(writer_form, reader_form, error)) {
    return false;
  }
  return road.lane.open(
    *road.near, *road.far, new quibo_demo::FlipTopicType(writer_form),
    new quibo_demo::FlipTopicType(reader_form),
    "road_benchmark_" + std::to_string(getpid()) + "_" + mode.name, road.taker, error,
    mode.data_sharing, mode.loans, ros_default_qos());
}

// Measures the round trip of every mode and reception against the floor in the same rounds: in
// each round, for each of them, a batch of the floor's and a batch of the mode's, the floor first
// in every other round. Adds a series of medians and one of 99th percentiles per mode and
// reception, and keeps every round trip of each (the floor's last). False with a reason in error.
bool run_floor(
  ModeRoad (& roads)[kModeCount], FutexFloor & floor, const Settings & settings,
  const std::string & prefix, std::map<std::string, Series> & series,
  Trips & trips, std::string & error)
{
  const uint32_t batch = settings.pings / (2 * settings.rounds);
  for (ModeRoad & road : roads) {
    for (const bool listener : {false, true}) {
      road.lane.round_trips(batch / 2 + 1, 0, error, listener);
      if (!error.empty()) {
        error = std::string("warm-up: ") + error;
        return false;
      }
    }
  }
  std::vector<double> & floor_trips = trips[kFloorTrips];
  for (uint32_t round = 0; round < settings.rounds; ++round) {
    for (size_t mode = 0; mode < kModeCount; ++mode) {
      for (size_t reception = 0; reception < 2; ++reception) {
        std::vector<double> both[2];  // [0] the mode, [1] the floor
        for (uint32_t turn = 0; turn < 2; ++turn) {
          if ((turn + round) % 2 == 0) {
            both[1] = floor.round_trips(batch);
          } else {
            both[0] = roads[mode].lane.round_trips(0, batch, error, reception == 1);
            if (both[0].empty()) {
              error = std::string(kModes[mode].name) + "/" + kReceptions[reception] + ": " + error;
              return false;
            }
          }
        }
        const std::string label = prefix + "/" + kModes[mode].name + "/" + kReceptions[reception];
        for (int side = 0; side < 2; ++side) {
          series[label + "/rtt_vs_floor"].values[side].push_back(quantile(both[side], 0.5));
          series[label + "/rtt_p99_vs_floor"].values[side].push_back(quantile(both[side], 0.99));
        }
        std::vector<double> & kept = trips[mode * 2 + reception];
        kept.insert(kept.end(), both[0].begin(), both[0].end());
        floor_trips.insert(floor_trips.end(), both[1].begin(), both[1].end());
      }
    }
  }
  return true;
}

// Prints the median and 99th percentile of round trips.
void print_trips(const std::string & what, const std::vector<double> & trips)
{
  std::printf(
    "%s: %zu round trips, median %.1f us, p99 %.1f us\n", what.c_str(), trips.size(),
    quantile(trips, 0.5), quantile(trips, 0.99));
  std::fflush(stdout);
}

// Prints the figures of one side over all its rounds.
void print_side(const std::string & prefix, const char * name, const Side & side)
{
  std::printf(
    "%s %s: %u messages in %.1f ms (%.0f messages/s); %zu round trips, median %.1f us, "
    "p99 %.1f us\n", prefix.c_str(), name, side.messages, side.throughput_seconds * 1e3,
    side.messages / side.throughput_seconds,
    side.trips.size(), quantile(side.trips, 0.5), quantile(side.trips, 0.99));
  std::fflush(stdout);
}

// Reads the command line; false with a reason in error.
bool parse(int argc, char ** argv, Settings & settings, std::string & error)
{
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    if (i + 1 >= argc) {
      error = "missing value of " + name;
      return false;
    }
    const char * value = argv[++i];
    const int64_t number = std::strtoll(value, nullptr, 10);
    if (name == "--package") {
      settings.package = value;
    } else if (name == "--rounds" && number > 0 && number <= 1000) {
      settings.rounds = static_cast<uint32_t>(number);
    } else if (name == "--messages" && number > 0 && number <= 10000000) {
      settings.messages = static_cast<uint32_t>(number);
    } else if (name == "--pings" && number > 0 && number <= 1000000) {
      settings.pings = static_cast<uint32_t>(number);
    } else {
      error = "bad option " + name + " " + value;
      return false;
    }
  }
  // Each of the four batches of a round, on each pair of lanes, needs one message and ping.
  if (settings.messages < 4 * settings.rounds || settings.pings < 4 * settings.rounds) {
    error = "--messages and --pings must be at least 4 times --rounds";
    return false;
  }
  return true;
}

}  // namespace

// Usage: quibo_road_benchmark [--package P] [--rounds N] [--messages N] [--pings N]
// Prints each side's figures per transport, then one ratio line per measurement: the subject's
// time (for throughput, the time of a round's messages; for latency, the median or 99th
// percentile round trip of a round's pings) over the baseline's, the median over the rounds. The
// messages and pings are the totals of each side over all rounds.
int main(int argc, char ** argv)
{
  Settings settings;
  std::string error;
  if (!parse(argc, argv, settings, error)) {
    return quibo_demo::fail(
      kProgram, error + " (usage: " + kProgram +
      " [--package P] [--rounds N] [--messages N] [--pings N])", 2);
  }
  const quibo_bench::RoadForms * forms = quibo_demo::find_road<quibo_bench::RoadForms>(
    settings.package);
  if (forms == nullptr) {
    return quibo_demo::fail(kProgram, "unknown package " + settings.package, 2);
  }
  // The floor's child is forked before any thread of Fast DDS exists.
  FutexFloor floor;
  if (!floor.start()) {
    return quibo_demo::fail(kProgram, "cannot start the futex ping-pong's second process");
  }
  // Both ends live in this process: without this, Fast DDS would hand samples over in memory
  // and neither serialization nor the transport would be measured.
  eprosima::fastrtps::LibrarySettingsAttributes library;
  library.intraprocess_delivery = eprosima::fastrtps::INTRAPROCESS_OFF;
  eprosima::fastrtps::xmlparser::XMLProfileManager::library_settings(library);

  std::map<std::string, Series> series;
  for (const quibo_demo::Transport transport :
    {quibo_demo::Transport::shm, quibo_demo::Transport::udp})
  {
    const std::string prefix = settings.package + "/road/" +
      quibo_demo::transport_name(transport);
    // Half the rounds on each pair of lanes.
    Settings half = settings;
    half.rounds = (settings.rounds + 1) / 2;
    half.messages = settings.messages / 2;
    half.pings = settings.pings / 2;
    Side sides[2];
    Road road;
    if (!open_road(road, transport, *forms, error)) {
      return quibo_demo::fail(kProgram, prefix + ": " + error);
    }
    for (Lanes & lanes : road.pairs) {
      if (!run_lanes(lanes, half, prefix, series, sides, error)) {
        return quibo_demo::fail(kProgram, prefix + ": " + error);
      }
    }
    print_side(prefix, "subject (Flip through the type supports)", sides[0]);
    print_side(prefix, "baseline (hand-written octet type)     ", sides[1]);
  }
  {
    const std::string prefix = settings.package + "/road";
    ModeRoad roads[kModeCount];
    for (size_t mode = 0; mode < kModeCount; ++mode) {
      if (!open_mode_road(roads[mode], kModes[mode], *forms, error)) {
        return quibo_demo::fail(kProgram, prefix + "/" + kModes[mode].name + ": " + error);
      }
    }
    Trips trips;
    if (!run_floor(roads, floor, settings, prefix, series, trips, error)) {
      return quibo_demo::fail(kProgram, prefix + ": " + error);
    }
    for (size_t mode = 0; mode < kModeCount; ++mode) {
      for (size_t reception = 0; reception < 2; ++reception) {
        print_trips(
          prefix + "/" + kModes[mode].name + "/" + kReceptions[reception] + " (Flip)",
          trips[mode * 2 + reception]);
      }
    }
    print_trips(prefix + "/floor (futex ping-pong of two processes)", trips[kFloorTrips]);
  }
  std::printf(
    "\nRatios (subject time / baseline time, alternating rounds of one run; rtt_vs_floor: Flip's "
    "round trip in the mode over the floor's):\n");
  for (const auto & [label, both] : series) {
    quibo_bench::print_ratio(
      label, both.values[0], both.values[1],
      label.find("throughput") != std::string::npos ? "ms" : "us");
  }
  return 0;
}
