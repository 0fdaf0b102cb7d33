#pragma once
// One way to report an exception caught at the edge of a call that must not
// end the frame: hooks, systems, calls by name, routines.
#include <string_view>

namespace engine {

// Logs the exception being handled as an error, "<who> threw: <message>".
// Call only inside a catch block (a `catch (...)` catches every kind).
void LogThrown(std::string_view who);

}  // namespace engine
