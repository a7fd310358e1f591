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

// The demo's subscriber: takes the C functions and the C type support of Flip from the capsules of
// the Python class's metaclass, as rclpy does, reads Flip messages over Fast DDS with the C CDR
// type support (found through the C dispatch) into the C structure and turns each into a Python
// Flip in an embedded interpreter.
// Python.h comes before any standard header.
#define PY_SSIZE_T_CLEAN
#include <Python.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <fastdds/dds/subscriber/DataReader.hpp>
#include <fastdds/dds/subscriber/SampleInfo.hpp>

#include "rcutils/error_handling.h"
#include "rosidl_runtime_c/message_type_support_struct.h"
#include "rosidl_typesupport_fastrtps_c/identifier.h"

#include "subscriber_road.hpp"

#include "dds.hpp"
#include "options.hpp"
#include "progress.hpp"
#include "sample_order.hpp"

namespace fdds = eprosima::fastdds::dds;
using quibo_demo::fail_run;
using Clock = std::chrono::steady_clock;

namespace
{

constexpr const char * kProgram = "quibo_flip_subscriber";

// Owns the embedded interpreter: initialised for the life of main, without signal handlers.
class Interpreter
{
public:
  // Starts the interpreter.
  Interpreter()
  {
    Py_InitializeEx(0);
  }

  // Stops it.
  ~Interpreter()
  {
    Py_FinalizeEx();
  }

  Interpreter(const Interpreter &) = delete;
  Interpreter & operator=(const Interpreter &) = delete;
};

// Owns one Python reference.
struct PyRef
{
  PyObject * object;

  // Releases the reference.
  ~PyRef()
  {
    Py_XDECREF(object);
  }
};

// Returns the text of the pending Python error and clears it.
std::string python_error()
{
  PyObject * type = nullptr;
  PyObject * value = nullptr;
  PyObject * traceback = nullptr;
  PyErr_Fetch(&type, &value, &traceback);
  std::string text = "unknown error";
  if (value != nullptr) {
    PyRef str{PyObject_Str(value)};
    const char * utf8 = str.object != nullptr ? PyUnicode_AsUTF8(str.object) : nullptr;
    if (utf8 != nullptr) {
      text = utf8;
    }
  }
  PyErr_Clear();
  Py_XDECREF(type);
  Py_XDECREF(value);
  Py_XDECREF(traceback);
  return text;
}

// Returns the repr of a Python object, or "?" when it has none.
std::string python_repr(PyObject * object)
{
  PyRef repr{PyObject_Repr(object)};
  const char * utf8 = repr.object != nullptr ? PyUnicode_AsUTF8(repr.object) : nullptr;
  if (utf8 == nullptr) {
    PyErr_Clear();
    return "?";
  }
  return utf8;
}

// Returns the folder of the installed Python packages beside this executable
// (<prefix>/bin/../<python dir>), or an empty text when there is none.
std::string installed_python_dir()
{
  char exe[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", exe, sizeof(exe) - 1);
  if (length <= 0) {
    return "";
  }
  std::string dir(exe, static_cast<size_t>(length));
  dir = dir.substr(0, dir.rfind('/') + 1) + QUIBO_DEMO_PYTHON_DIR_FROM_BIN;
  struct stat info {};
  return stat(dir.c_str(), &info) == 0 && S_ISDIR(info.st_mode) ? dir : "";
}

// Puts the folder first on sys.path; false with a Python error set when that fails.
bool prepend_sys_path(const std::string & dir)
{
  PyObject * path = PySys_GetObject("path");  // borrowed
  PyRef entry{PyUnicode_FromString(dir.c_str())};
  return path != nullptr && entry.object != nullptr && PyList_Insert(path, 0, entry.object) == 0;
}

// What rclpy takes from the metaclass of a message class: the C functions that make, convert and
// release messages, and the C type support dispatch handle.
struct PythonTypeSupport
{
  void * (* create)() = nullptr;
  void (* destroy)(void * message) = nullptr;
  PyObject * (* convert_to_py)(void * message) = nullptr;
  const rosidl_message_type_support_t * handle = nullptr;
};

// Takes the type support of a message class as rclpy does: asks the metaclass to import it while
// its _TYPE_SUPPORT is None, then takes each capsule's pointer under the capsule's own name.
// False with a one-line reason in error.
bool import_type_support(
  const std::string & class_name, PyObject * message_class, PythonTypeSupport & support,
  std::string & error)
{
  PyRef metaclass{PyObject_Type(message_class)};
  PyRef imported{PyObject_GetAttrString(metaclass.object, "_TYPE_SUPPORT")};
  if (imported.object == Py_None) {
    PyRef result{PyObject_CallMethod(metaclass.object, "__import_type_support__", nullptr)};
    if (result.object == nullptr) {
      error = "importing the type support of " + class_name + " raised: " + python_error();
      return false;
    }
  }
  PyErr_Clear();
  const char * const attributes[] = {
    "_CREATE_ROS_MESSAGE", "_DESTROY_ROS_MESSAGE", "_CONVERT_TO_PY", "_TYPE_SUPPORT"};
  constexpr size_t count = sizeof(attributes) / sizeof(attributes[0]);
  void * pointers[count] = {};
  for (size_t i = 0; i < count; ++i) {
    PyRef capsule{PyObject_GetAttrString(metaclass.object, attributes[i])};
    if (capsule.object == nullptr || !PyCapsule_CheckExact(capsule.object)) {
      PyErr_Clear();
      error = "no type support imported for " + class_name + ": its metaclass's " +
        attributes[i] + " is not a capsule";
      return false;
    }
    pointers[i] = PyCapsule_GetPointer(capsule.object, PyCapsule_GetName(capsule.object));
    if (pointers[i] == nullptr) {
      error = "the capsule " + std::string(attributes[i]) + " of " + class_name +
        " holds no pointer: " + python_error();
      return false;
    }
  }
  support.create = reinterpret_cast<void * (*)()>(pointers[0]);
  support.destroy = reinterpret_cast<void (*)(void *)>(pointers[1]);
  support.convert_to_py = reinterpret_cast<PyObject * (*)(void *)>(pointers[2]);
  support.handle = static_cast<const rosidl_message_type_support_t *>(pointers[3]);
  return true;
}

// Finds the C CDR type support through the dispatch handle, as the middleware does, and fills
// form with it, the capsules' functions and the package's in-place initialiser. False with a
// one-line reason in error.
bool take_form(
  const quibo_demo::SubscriberRoad & road, const PythonTypeSupport & support,
  quibo_demo::MessageForm & form, std::string & error)
{
  const char * identifier = rosidl_typesupport_fastrtps_c__identifier;
  const rosidl_message_type_support_t * handle =
    get_message_typesupport_handle(support.handle, identifier);
  if (handle == nullptr) {
    error = std::string("the C dispatch of ") + road.package + " found no " + identifier + ": " +
      rcutils_get_error_string().str;
    rcutils_reset_error();
    return false;
  }
  form.create = support.create;
  form.destroy = support.destroy;
  form.construct = road.construct;
  return quibo_demo::take_callbacks(handle, identifier, road.package, form.callbacks, error);
}

// What the subscriber saw of the messages.
struct Reception
{
  uint32_t received = 0;
  Clock::time_point first;
  Clock::time_point last;
  std::string example;  // repr of the first Python Flip
  // Zero copy: samples taken on loan from the reader.
  uint32_t lent = 0;
  // Each writer's numbering of the samples that arrived.
  quibo_demo::SampleOrder order;
};

// A sample taken from the reader, and which sample of which writer it is.
using Taken = std::pair<void *, eprosima::fastrtps::rtps::SampleIdentity>;

// Takes in the samples of the reader, on whichever thread calls take_available: counts them,
// shows the progress and turns each into a Python Flip. The state is shared with the thread that
// waits for the end.
class Intake
{
public:
  Intake(
    const quibo_demo::Options & options, const quibo_demo::SubscriberRoad & road,
    PyObject * flip_class, const PythonTypeSupport & support, quibo_demo::Session & session)
  : options_(options), road_(road), flip_class_(flip_class), support_(support), session_(session),
    progress_(
      kProgram, "received", options.until_stopped ? 0 : options.count, options.progress_file)
  {
  }

  // Takes every sample there is now, until options.count have come: a copy into a sample of its
  // own, deserialized, or with zero copy the reader's loan of the samples in place. Several
  // threads may take at once (Fast DDS calls the listener from more than one), and Fast DDS may
  // hold the reader's lock when it calls: no lock of this program is held while the reader is
  // called, so that none is ever waited for in the other order. With lock_interpreter, the
  // interpreter's lock is taken for each conversion; otherwise the caller holds it.
  void take_available(fdds::DataReader & reader, bool lock_interpreter)
  {
    // A sample to take into, unless the reader lends its own (zero copy).
    const quibo_demo::Sample sample =
      options_.zero_copy ? quibo_demo::Sample() : session_.type().make_sample();
    fdds::SampleInfo info;
    while (wanted()) {
      if (!options_.zero_copy) {
        if (reader.take_next_sample(sample.get(), &info) != ReturnCode_t::RETCODE_OK) {
          break;
        }
        if (info.valid_data) {
          accept({{sample.get(), info.sample_identity}}, false, lock_interpreter);
        }
        continue;
      }
      quibo_demo::LentSamples samples;
      fdds::SampleInfoSeq infos;
      if (reader.take(samples, infos) != ReturnCode_t::RETCODE_OK) {
        break;
      }
      std::vector<Taken> valid;
      for (fdds::LoanableCollection::size_type i = 0; i < samples.length(); ++i) {
        if (infos[i].valid_data) {
          valid.emplace_back(samples.buffer()[i], infos[i].sample_identity);
        }
      }
      accept(valid, true, lock_interpreter);
      reader.return_loan(samples, infos);
    }
  }

  // Waits, as long as the timeout, until no publisher is matched any more, and meanwhile takes
  // and drops whatever more comes: a publisher may send more than this subscriber's count, and a
  // keep_all reader whose history is full would hold it up.
  void drain_until_alone(fdds::DataReader & reader)
  {
    const quibo_demo::Sample sample = session_.type().make_sample();
    fdds::SampleInfo info;
    quibo_demo::wait_until(
      std::chrono::duration<double>(options_.timeout),
      [this, &reader, &sample, &info](std::chrono::duration<double> slice) {
        if (reader.wait_for_unread_message(eprosima::fastrtps::Duration_t(slice.count()))) {
          while (reader.take_next_sample(sample.get(), &info) == ReturnCode_t::RETCODE_OK) {
          }
        }
        return session_.watch().matched() == 0;
      });
  }

  // The handler of the reader's listener: takes every sample there is now, taking the
  // interpreter's lock for the conversions, which a listener thread does not hold otherwise.
  std::function<void(fdds::DataReader &)> listener()
  {
    return [this](fdds::DataReader & reader) {take_available(reader, true);};
  }

  // Waits until the number received is no longer seen, or a conversion failed, for at most the
  // timeout; with wait reception, takes the samples in itself. False when nothing came; left
  // then says whether the publisher had gone with nothing left to take (never in a run until
  // stopped, which waits for the next publisher).
  bool wait_for_more(fdds::DataReader & reader, uint32_t seen, bool & left)
  {
    const std::chrono::duration<double> timeout(options_.timeout);
    bool more = false;
    if (options_.reception == quibo_demo::Reception::wait) {
      quibo_demo::wait_until(
        timeout, [this, &reader, &more, &left](std::chrono::duration<double> slice) {
          more = reader.wait_for_unread_message(eprosima::fastrtps::Duration_t(slice.count()));
          left = !more && publisher_gone(reader);
          return more || left;
        });
      if (more) {
        take_available(reader, false);
      }
      return more;
    }
    quibo_demo::wait_until(
      timeout, [this, &reader, seen, &more, &left](std::chrono::duration<double> slice) {
        {
          std::unique_lock<std::mutex> lock(mutex_);
          more = changed_.wait_for(
            lock, slice, [this, seen] {return reception_.received != seen || !error_.empty();});
        }
        left = !more && publisher_gone(reader);
        return more || left;
      });
    return more;
  }

  // The reception so far and the failure of a conversion, if any.
  Reception reception(std::string & error)
  {
    std::lock_guard<std::mutex> lock(mutex_);
    error = error_;
    return reception_;
  }

private:
  // True when no publisher is matched any more and the reader holds nothing unread, in a run
  // that ends with its publishers.
  bool publisher_gone(fdds::DataReader & reader)
  {
    return !options_.until_stopped && session_.watch().matched() == 0 &&
           reader.get_unread_count() == 0;
  }

  // True while more samples are wanted: fewer than options.count came, no conversion failed and
  // no stop was requested.
  bool wanted()
  {
    std::lock_guard<std::mutex> lock(mutex_);
    return reception_.received < options_.count && error_.empty() &&
           !quibo_demo::stop_requested();
  }

  // Counts and converts the received C Flips, as many as are still wanted, records their
  // writers' numbers for them, and wakes the waiting thread; lent says that they were taken on
  // loan.
  void accept(const std::vector<Taken> & messages, bool lent, bool lock_interpreter)
  {
    const PyGILState_STATE state = lock_interpreter ? PyGILState_Ensure() : PyGILState_UNLOCKED;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      for (const Taken & message : messages) {
        if (reception_.received < options_.count && error_.empty()) {
          reception_.lent += lent ? 1 : 0;
          const eprosima::fastrtps::rtps::GUID_t & writer = message.second.writer_guid();
          reception_.order.add(
            std::string(
              reinterpret_cast<const char *>(writer.guidPrefix.value),
              sizeof(writer.guidPrefix.value)) +
            std::string(
              reinterpret_cast<const char *>(writer.entityId.value),
              sizeof(writer.entityId.value)),
            static_cast<uint64_t>(message.second.sequence_number().to64long()));
          convert(message.first);
        }
      }
    }
    if (lock_interpreter) {
      PyGILState_Release(state);
    }
    changed_.notify_all();
  }

  // Counts one received C Flip and converts it; the caller holds mutex_ and the interpreter's
  // lock.
  void convert(void * message)
  {
    reception_.last = Clock::now();
    reception_.first = reception_.received++ == 0 ? reception_.last : reception_.first;
    progress_.update(reception_.received);
    PyRef flip{support_.convert_to_py(message)};
    if (flip.object == nullptr || PyObject_IsInstance(flip.object, flip_class_) != 1) {
      error_ = "message " + std::to_string(reception_.received) + " did not become a " +
        road_.python_module + ".Flip: " + (PyErr_Occurred() ? python_error() : "wrong class");
    } else {
      reception_.example = reception_.example.empty() ? python_repr(flip.object) :
        reception_.example;
      if (options_.echo) {
        quibo_demo::echo_flip();
      }
    }
  }

  const quibo_demo::Options & options_;
  const quibo_demo::SubscriberRoad & road_;
  PyObject * flip_class_;
  const PythonTypeSupport & support_;
  quibo_demo::Session & session_;
  quibo_demo::Progress progress_;
  std::mutex mutex_;
  std::condition_variable changed_;
  Reception reception_;
  std::string error_;
};

// Takes messages until options.count have come, none has come for the timeout, or the publisher
// has left and none is left to take (in a run until stopped, until SIGINT or SIGTERM), and turns
// each into a Python Flip. False with a one-line
// reason in error when a conversion failed or fewer came than the reader's QoS promised (with a
// QoS that allows losses, fewer is no failure: the summary says how many); false as well once a
// stop is requested.
bool receive(
  const quibo_demo::Options & options, Intake & intake, quibo_demo::Session & session,
  fdds::DataReader & reader, Reception & reception, std::string & error)
{
  reception = intake.reception(error);
  bool left = false;
  // Each wait is a fresh timeout: the run is bounded by a pause, not by its length.
  while (reception.received < options.count && error.empty() &&
    intake.wait_for_more(reader, reception.received, left))
  {
    reception = intake.reception(error);
  }
  reception = intake.reception(error);
  if (!error.empty()) {
    return false;
  }
  return quibo_demo::reception_ended_well(
    options, session.qos(), reception.received, session.topic_name(), left, error);
}

// Lets the reader's listener thread take samples in, from creation to destruction, while the
// main thread gives up the interpreter's lock. Fast DDS calls the listener holding the reader's
// lock, and the listener then waits for the interpreter's: the main thread must not hold that
// while it calls the reader, and the handler is gone before the main thread takes it back.
class ListenerReception
{
public:
  // Installs the handler when the options ask for reception in the listener, and gives up the
  // interpreter's lock; does nothing otherwise.
  ListenerReception(
    const quibo_demo::Options & options, quibo_demo::Session & session,
    Intake & intake)
  : session_(session)
  {
    if (options.reception == quibo_demo::Reception::listener) {
      session_.watch().on_data(intake.listener());
      saved_ = PyEval_SaveThread();
    }
  }

  ~ListenerReception()
  {
    end();
  }

  ListenerReception(const ListenerReception &) = delete;
  ListenerReception & operator=(const ListenerReception &) = delete;

  // Removes the handler, once a call of it is over, then takes the interpreter's lock back;
  // nothing after the first call.
  void end()
  {
    if (saved_ != nullptr) {
      session_.watch().on_data(nullptr);
      PyEval_RestoreThread(saved_);
      saved_ = nullptr;
    }
  }

private:
  quibo_demo::Session & session_;
  PyThreadState * saved_ = nullptr;
};

// Prints what a person wants to know of the run: how many came, what they looked like on
// arrival, how fast they came, and which libraries carried them.
void print_summary(
  const quibo_demo::Options & options, const quibo_demo::SubscriberRoad & road,
  const PythonTypeSupport & support, const quibo_demo::MessageForm & form,
  quibo_demo::Session & session, const std::string & qos_reason, const Reception & reception)
{
  const double span_ms =
    std::chrono::duration<double, std::milli>(reception.last - reception.first).count();
  std::printf(
    "%s: %s over %s, topic %s\n", kProgram, options.package.c_str(),
    quibo_demo::transport_name(options.transport), session.topic_name().c_str());
  std::printf(
    "  %s\n", quibo_demo::received_text(
      session.qos(), reception.received, options.count, options.until_stopped).c_str());
  std::printf(
    "  qos: %s; %s\n", quibo_demo::qos_text(session.qos()).c_str(), qos_reason.c_str());
  std::printf("  %s\n", reception.order.text().c_str());
  const std::string others = quibo_demo::foreign_text(
    "writer", session.topic_name(), session.foreign(true));
  if (!others.empty()) {
    std::printf("  %s\n", others.c_str());
  }
  quibo_demo::print_arrivals(
    session.type().payloads(), reception.received, span_ms, options.zero_copy);
  if (options.zero_copy) {
    // Every sample was taken on loan: those that the topic type did not deserialize were read
    // where the writer put them.
    const uint32_t deserialized = std::min(session.type().deserialized(), reception.lent);
    std::printf(
      "  zero copy: %u of %u read in place in the writer's shared memory, lent by the reader "
      "(data sharing); %u deserialized\n", reception.lent - deserialized, reception.received,
      deserialized);
    std::printf(
      "  type support: C CDR (%s), bounds code %d%s: the C structure %s__msg__Flip is read as "
      "it lies\n", quibo_demo::library_of(form.callbacks).c_str(), session.type().bounds_code(),
      session.type().is_plain() ? " (plain)" : "", options.package.c_str());
  } else {
    std::printf(
      "  type support: %s.Flip's metaclass capsules -> rosidl_typesupport_c dispatch (%s) -> "
      "C CDR (%s, loaded on demand) into the C structure %s__msg__Flip\n",
      road.python_module, quibo_demo::library_of(support.handle).c_str(),
      quibo_demo::library_of(form.callbacks).c_str(), options.package.c_str());
  }
  if (options.reception == quibo_demo::Reception::listener) {
    std::printf("  reception: in Fast DDS's listener thread, on_data_available\n");
  }
  std::printf(
    "  python: %u of %u became %s.Flip objects, e.g. %s\n", reception.received,
    options.until_stopped ? reception.received : options.count, road.python_module,
    reception.example.c_str());
}

}  // namespace

// Loads the package's Python class and takes its type support from the class's metaclass, waits
// for a publisher, receives the messages until all have come or the time is up (an echo: prints
// each, until SIGINT or SIGTERM or with --once the first), and prints the summary. Exit code 0,
// also when SIGINT or SIGTERM end an echo; 1 on a failure of the road (the one line on stderr
// says which), 2 on usage, 128 + the signal number after any other stop.
int main(int argc, char ** argv)
{
  quibo_demo::stop_on_signals(kProgram);
  quibo_demo::Options options;
  const quibo_demo::SubscriberRoad * road = nullptr;
  const int code = quibo_demo::start(
    {kProgram, "Receives Flip messages over Fast DDS and prints a summary.", false, false}, argc,
    argv, options, road);
  if (code >= 0) {
    return code;
  }
  Interpreter interpreter;
  const std::string python_dir =
    options.python_path.empty() ? installed_python_dir() : options.python_path;
  if (!python_dir.empty() && !prepend_sys_path(python_dir)) {
    return fail_run(kProgram, "cannot put " + python_dir + " on sys.path: " + python_error());
  }
  PyRef module{PyImport_ImportModule(road->python_module)};
  PyRef flip_class{module.object != nullptr ? PyObject_GetAttrString(module.object, "Flip") :
    nullptr};
  const std::string class_name = std::string(road->python_module) + ".Flip";
  if (flip_class.object == nullptr) {
    return fail_run(kProgram, "cannot load the Python class " + class_name + ": " + python_error());
  }
  PythonTypeSupport support;
  quibo_demo::MessageForm form;
  std::string error;
  if (!import_type_support(class_name, flip_class.object, support, error) ||
    !take_form(*road, support, form, error))
  {
    return fail_run(kProgram, error);
  }

  quibo_demo::Session session;
  if (!session.open(options, form, kProgram, error)) {
    return fail_run(kProgram, error);
  }
  quibo_demo::Qos qos;
  std::string qos_reason = "stopped before a publisher appeared";
  Intake intake(options, *road, flip_class.object, support, session);
  Reception reception;
  // A stop ends an echo well wherever it comes, also before any publisher.
  if (!quibo_demo::choose_subscriber_qos(options, session, qos, qos_reason, error)) {
    return fail_run(kProgram, error);
  }
  fdds::DataReader * reader = nullptr;
  if (!quibo_demo::stop_requested()) {
    ListenerReception listener(options, session, intake);
    reader = session.create_reader(qos, error);
    if (reader == nullptr ||
      (!session.wait_for_peer("publisher", error) && !quibo_demo::ended_well(options)) ||
      !receive(options, intake, session, *reader, reception, error))
    {
      listener.end();
      return fail_run(kProgram, error);
    }
  }
  // The summary goes out at once; then the publisher, which leaves once it has every
  // acknowledgement, is given time to do so, since leaving first could cut those short. An echo
  // leaves at once, as ros2 topic echo does.
  print_summary(options, *road, support, form, session, qos_reason, reception);
  if (quibo_demo::flush_report(kProgram) != 0) {
    return 1;
  }
  quibo_demo::report_written();
  if (!options.echo && reader != nullptr) {
    intake.drain_until_alone(*reader);
  }
  return 0;
}
