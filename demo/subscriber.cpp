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

// The demo's subscriber: reads Flip messages over Fast DDS with the C CDR type support into the C
// structure and turns each into a Python Flip in an embedded interpreter.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include <fastdds/dds/subscriber/DataReader.hpp>
#include <fastdds/dds/subscriber/SampleInfo.hpp>

#include "subscriber_road.hpp"

#include "dds.hpp"
#include "options.hpp"
#include "progress.hpp"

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

// What the subscriber saw of the messages.
struct Reception
{
  uint32_t received = 0;
  Clock::time_point first;
  Clock::time_point last;
  std::string example;  // repr of the first Python Flip
};

// Takes messages until options.count have come, none has come for the timeout, or the publisher
// has left and none is left to take, and turns each into a Python Flip. False with a one-line
// reason in error when a conversion failed or fewer came than the reader's QoS promised (with a
// QoS that allows losses, fewer is no failure: the summary says how many); false as well once a
// stop is requested.
bool receive(
  const quibo_demo::Options & options, const quibo_demo::SubscriberRoad & road,
  PyObject * flip_class, quibo_demo::Session & session, fdds::DataReader * reader,
  Reception & reception, std::string & error)
{
  const quibo_demo::Sample sample = session.type().make_sample();
  const std::string class_name = std::string(road.python_module) + ".Flip";
  quibo_demo::Progress progress(kProgram, "received", options.count, options.progress_file);
  bool left = false;
  while (reception.received < options.count && !left) {
    // Each wait is a fresh timeout: the run is bounded by a pause, not by its length.
    bool unread = false;
    quibo_demo::wait_until(
      std::chrono::duration<double>(options.timeout),
      [reader, &session, &unread, &left](std::chrono::duration<double> slice) {
        unread = reader->wait_for_unread_message(eprosima::fastrtps::Duration_t(slice.count()));
        left = !unread && session.watch().matched() == 0;
        return unread || left;
      });
    if (!unread) {
      break;
    }
    fdds::SampleInfo info;
    while (reception.received < options.count && !quibo_demo::stop_requested() &&
      reader->take_next_sample(sample.get(), &info) == ReturnCode_t::RETCODE_OK)
    {
      if (!info.valid_data) {
        continue;
      }
      reception.last = Clock::now();
      reception.first = reception.received++ == 0 ? reception.last : reception.first;
      progress.update(reception.received);
      PyRef message{road.to_py(sample.get())};
      if (message.object == nullptr || PyObject_IsInstance(message.object, flip_class) != 1) {
        error = "message " + std::to_string(reception.received) + " did not become a " +
          class_name + ": " + (PyErr_Occurred() ? python_error() : "wrong class");
        return false;
      }
      if (reception.example.empty()) {
        reception.example = python_repr(message.object);
      }
    }
  }
  if (reception.received < options.count && !quibo_demo::stop_requested() &&
    quibo_demo::promises_delivery(session.qos(), options.count))
  {
    error = "received " + std::to_string(reception.received) + " of " +
      std::to_string(options.count) + " Flip messages on " + session.topic_name() +
      (left ? ", then the publisher left" :
      ", then none for " + quibo_demo::seconds_text(options.timeout)) + " (" +
      quibo_demo::qos_text(session.qos()) + " promised every one)";
    return false;
  }
  return !quibo_demo::stop_requested();
}

// Prints what a person wants to know of the run: how many came, what they looked like on
// arrival, how fast they came, and which libraries carried them.
void print_summary(
  const quibo_demo::Options & options, const quibo_demo::SubscriberRoad & road,
  const quibo_demo::MessageForm & form, quibo_demo::Session & session,
  const std::string & qos_reason, const Reception & reception)
{
  const double span_ms =
    std::chrono::duration<double, std::milli>(reception.last - reception.first).count();
  std::printf(
    "%s: %s over %s, topic %s\n", kProgram, options.package.c_str(),
    quibo_demo::transport_name(options.transport), session.topic_name().c_str());
  std::printf(
    "  received %u of %u Flip messages%s\n", reception.received, options.count,
    quibo_demo::missing_text(session.qos(), reception.received, options.count).c_str());
  std::printf(
    "  qos: %s; %s\n", quibo_demo::qos_text(session.qos()).c_str(), qos_reason.c_str());
  quibo_demo::print_arrivals(session.type().payloads(), reception.received, span_ms);
  std::printf(
    "  type support: C CDR (%s) into the C structure %s__msg__Flip\n",
    quibo_demo::library_of(form.callbacks).c_str(), options.package.c_str());
  std::printf(
    "  python: %u of %u became %s.Flip objects, e.g. %s\n", reception.received,
    options.count, road.python_module, reception.example.c_str());
}

}  // namespace

// Resolves the package's road and its Python class, waits for a publisher, receives the messages
// until all have come or the time is up, and prints the summary. Exit code 0, 1 on a failure of
// the road (the one line on stderr says which), 2 on usage, 128 + the signal number after SIGINT
// or SIGTERM.
int main(int argc, char ** argv)
{
  quibo_demo::stop_on_signals(kProgram);
  quibo_demo::Options options;
  const quibo_demo::SubscriberRoad * road = nullptr;
  const int code = quibo_demo::start(
    kProgram,
    "Receives Flip messages over Fast DDS and prints a summary.", argc, argv, options, road);
  if (code >= 0) {
    return code;
  }
  quibo_demo::MessageForm form;
  std::string error;
  if (!road->resolve(form, error)) {
    return fail_run(kProgram, error);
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

  quibo_demo::Session session;
  fdds::DataReader * reader = nullptr;
  quibo_demo::Qos qos;
  std::string qos_reason;
  if (!session.open(options, form, kProgram, error) ||
    !quibo_demo::choose_reader_qos(
      options.qos, [&session](std::vector<quibo_demo::Offered> & offers, std::string & why) {
        return session.wait_for_writers(offers, why);
      }, qos, qos_reason, error) ||
    (reader = session.create_reader(qos, error)) == nullptr ||
    !session.wait_for_peer("publisher", error))
  {
    return fail_run(kProgram, error);
  }
  Reception reception;
  if (!receive(options, *road, flip_class.object, session, reader, reception, error)) {
    return fail_run(kProgram, error);
  }
  // The summary goes out at once; then the publisher, which leaves once it has every
  // acknowledgement, is given time to do so, since leaving first could cut those short.
  print_summary(options, *road, form, session, qos_reason, reception);
  std::fflush(stdout);
  session.watch().wait_for_no_peer(std::chrono::duration<double>(options.timeout));
  return 0;
}
