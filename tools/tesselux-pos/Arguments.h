// A command's words: its positional arguments and its options, each option given at
// most once, as "--name value" or "--name=value"; --color is --colour.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace postool {

class Arguments {
 public:
  // `valued` options take a value, `flags` do not. False with a reason on a mistake.
  bool Parse(const std::vector<std::string>& words, const std::set<std::string>& valued,
             const std::set<std::string>& flags, std::string* error);

  const std::vector<std::string>& Positional() const { return positional_; }
  bool Has(const std::string& option) const { return options_.count(option) != 0; }
  std::optional<std::string> Value(const std::string& option) const;
  // The option's value as a whole number within [low, high], or `fallback` without it.
  bool Number(const std::string& option, uint64_t low, uint64_t high, uint64_t fallback,
              uint64_t* value, std::string* error) const;
  // The option's value as a number of seconds ("2", "0.25") within [low, high], or
  // `fallback` without it.
  bool Seconds(const std::string& option, double low, double high, double fallback, double* value,
               std::string* error) const;

 private:
  std::vector<std::string> positional_;
  std::map<std::string, std::string> options_;
};

}  // namespace postool
