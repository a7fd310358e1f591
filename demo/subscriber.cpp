// The demo's subscriber: reads Flip messages over Fast DDS with the C CDR type support into the C
// structure and turns each into a Python Flip in an embedded interpreter.
#include "subscriber_road.hpp"

#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <vector>

#include <fastdds/dds/domain/DomainParticipant.hpp>
#include <fastdds/dds/subscriber/DataReader.hpp>
#include <fastdds/dds/subscriber/SampleInfo.hpp>
#include <fastdds/dds/subscriber/Subscriber.hpp>
#include <fastdds/dds/topic/Topic.hpp>
#include <fastdds/dds/topic/TypeSupport.hpp>

#include "dds.hpp"
#include "flip_topic_type.hpp"
#include "options.hpp"

namespace fdds = eprosima::fastdds::dds;
using quibo_demo::fail;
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
  struct stat info{};
  return stat(dir.c_str(), &info) == 0 && S_ISDIR(info.st_mode) ? dir : "";
}

// Puts the folder first on sys.path; false with a Python error set when that fails.
bool prepend_sys_path(const std::string & dir)
{
  PyObject * path = PySys_GetObject("path");  // borrowed
  PyRef entry{PyUnicode_FromString(dir.c_str())};
  return path != nullptr && entry.object != nullptr && PyList_Insert(path, 0, entry.object) == 0;
}

// Returns the octets as hexadecimal pairs separated by spaces.
std::string hex(const std::vector<uint8_t> & octets)
{
  std::string text;
  char pair[4];
  for (uint8_t octet : octets) {
    std::snprintf(pair, sizeof(pair), "%s%02x", text.empty() ? "" : " ", octet);
    text += pair;
  }
  return text;
}

}  // namespace

// Resolves the package's road and its Python class, waits for a publisher, receives the messages
// until all have come or the time is up, and prints the summary. Exit code 0, 1 on a failure of
// the road (the one line on stderr says which), 2 on usage.
int main(int argc, char ** argv)
{
  quibo_demo::stop_on_signals();
  quibo_demo::Options options;
  std::string error;
  if (!quibo_demo::parse_options(argc, argv, options, error)) {
    return fail(kProgram, error + " (see --help)", 2);
  }
  if (options.help) {
    std::printf("Usage: %s [options]\nReceives Flip messages over Fast DDS and prints a summary.\n"
      "%s", kProgram, quibo_demo::options_help().c_str());
    return 0;
  }
  const auto * road = quibo_demo::find_road<quibo_demo::SubscriberRoad>(options.package);
  if (road == nullptr) {
    return fail(kProgram, "unknown package " + options.package + " (known: " +
             quibo_demo::known_packages<quibo_demo::SubscriberRoad>() + ")", 2);
  }
  quibo_demo::MessageForm form;
  if (!road->resolve(form, error)) {
    return fail(kProgram, error);
  }

  Interpreter interpreter;
  const std::string python_dir =
    options.python_path.empty() ? installed_python_dir() : options.python_path;
  if (!python_dir.empty() && !prepend_sys_path(python_dir)) {
    return fail(kProgram, "cannot put " + python_dir + " on sys.path: " + python_error());
  }
  PyRef module{PyImport_ImportModule(road->python_module)};
  PyRef flip_class{module.object != nullptr ? PyObject_GetAttrString(module.object, "Flip") :
    nullptr};
  const std::string class_name = std::string(road->python_module) + ".Flip";
  if (flip_class.object == nullptr) {
    return fail(kProgram, "cannot load the Python class " + class_name + ": " + python_error());
  }

  // The listener must outlive the reader, so it is declared before the participant.
  quibo_demo::PeerWatch watch;
  quibo_demo::Participant participant =
    quibo_demo::make_participant(options.domain, options.transport, kProgram);
  if (!participant) {
    return fail(kProgram, std::string("Fast DDS could not create a participant over ") +
             quibo_demo::transport_name(options.transport) + " on domain " +
             std::to_string(options.domain));
  }
  auto * flip_type = new quibo_demo::FlipTopicType(form);
  fdds::TypeSupport type(flip_type);
  const std::string topic_name = "rt/" + options.topic;
  fdds::Topic * topic = nullptr;
  fdds::Subscriber * subscriber = nullptr;
  fdds::DataReader * reader = nullptr;
  if (type.register_type(participant.get()) == ReturnCode_t::RETCODE_OK) {
    topic = participant->create_topic(topic_name, type.get_type_name(), fdds::TOPIC_QOS_DEFAULT);
  }
  if (topic != nullptr) {
    subscriber = participant->create_subscriber(fdds::SUBSCRIBER_QOS_DEFAULT);
  }
  if (subscriber != nullptr) {
    reader = subscriber->create_datareader(topic, quibo_demo::reader_qos(), &watch);
  }
  if (reader == nullptr) {
    return fail(kProgram, "Fast DDS could not create a reader of " + type.get_type_name() +
             " on " + topic_name);
  }

  if (!watch.wait_for_peer(std::chrono::duration<double>(options.peer_timeout))) {
    if (quibo_demo::stop_requested()) {
      return fail(kProgram, "stopped by a signal");
    }
    return fail(kProgram, "no publisher appeared on " + topic_name + " within " +
             quibo_demo::seconds_text(options.peer_timeout));
  }
  const Clock::time_point deadline = Clock::now() +
    std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options.timeout));
  void * sample = flip_type->createData();
  uint32_t received = 0;
  Clock::time_point first;
  Clock::time_point last;
  std::string example;
  while (received < options.count) {
    const bool unread = quibo_demo::wait_until(deadline - Clock::now(),
        [reader](std::chrono::duration<double> slice) {
          return reader->wait_for_unread_message(eprosima::fastrtps::Duration_t(slice.count()));
        });
    if (!unread) {
      break;
    }
    fdds::SampleInfo info;
    while (received < options.count &&
      reader->take_next_sample(sample, &info) == ReturnCode_t::RETCODE_OK)
    {
      if (!info.valid_data) {
        continue;
      }
      last = Clock::now();
      first = received++ == 0 ? last : first;
      PyRef message{road->to_py(sample)};
      if (message.object == nullptr || PyObject_IsInstance(message.object, flip_class.object) != 1)
      {
        flip_type->deleteData(sample);
        return fail(kProgram, "message " + std::to_string(received) + " did not become a " +
                 class_name + ": " + (PyErr_Occurred() ? python_error() : "wrong class"));
      }
      if (example.empty()) {
        example = python_repr(message.object);
      }
    }
  }
  flip_type->deleteData(sample);
  if (quibo_demo::stop_requested()) {
    return fail(kProgram, "stopped by a signal");
  }
  if (received < options.count) {
    return fail(kProgram, "received " + std::to_string(received) + " of " +
             std::to_string(options.count) + " Flip messages on " + topic_name + " within " +
             quibo_demo::seconds_text(options.timeout));
  }
  // The publisher leaves once it has every acknowledgement; leaving first could cut those short.
  watch.wait_for_no_peer(std::chrono::duration<double>(options.timeout));

  const std::vector<uint8_t> payload = flip_type->first_payload();
  const double span_ms = std::chrono::duration<double, std::milli>(last - first).count();
  std::printf("%s: %s over %s, topic %s\n", kProgram, options.package.c_str(),
    quibo_demo::transport_name(options.transport), topic_name.c_str());
  std::printf("  received %u of %u Flip messages\n", received, options.count);
  std::printf("  payload: %zu bytes per message (4-byte CDR encapsulation + %zu data octet%s)\n",
    payload.size(), payload.size() - 4, payload.size() == 5 ? "" : "s");
  std::printf("  first message: %s\n", hex(payload).c_str());
  if (received > 1 && span_ms > 0.0) {
    std::printf("  rate: %.0f messages/s (%u messages in %.3f ms, first to last)\n",
      (received - 1) * 1000.0 / span_ms, received, span_ms);
  } else {
    std::printf("  rate: not measured (all %u arrived at once)\n", received);
  }
  std::printf("  type support: C CDR (%s) into the C structure %s__msg__Flip\n",
    quibo_demo::library_of(form.callbacks).c_str(), options.package.c_str());
  std::printf("  python: %u of %u became %s objects, e.g. %s\n", received, options.count,
    class_name.c_str(), example.c_str());
  return 0;
}
