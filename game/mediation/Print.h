#pragma once
// The package's log line: parts joined with " : ", written only once the remote-config service
// has started and its "ShowVerbose" switch is on.
#include <initializer_list>
#include <string>

class Print {
 public:
  static void Message(std::initializer_list<std::string> parts);
  static std::string Join(std::initializer_list<std::string> parts);
};
