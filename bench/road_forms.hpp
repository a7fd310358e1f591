// What the road benchmark knows of a package: the two forms of Flip that the road carries.
#ifndef QUIBO_BENCH__ROAD_FORMS_HPP_
#define QUIBO_BENCH__ROAD_FORMS_HPP_

#include "road.hpp"

namespace quibo_bench
{

/// The forms of one package's Flip on the road: the publisher's C++ class with its C++ CDR type
/// support, the subscriber's C structure with its C CDR type support.
struct RoadForms
{
  /// The package name.
  const char * package;
  /// Fills the writer's and the reader's form; false with a one-line reason in error.
  bool (* resolve)(quibo_demo::MessageForm & writer, quibo_demo::MessageForm & reader,
    std::string & error);
};

}  // namespace quibo_bench

#endif  // QUIBO_BENCH__ROAD_FORMS_HPP_
