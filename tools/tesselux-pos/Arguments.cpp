/*
 * Sorts a command's words into positional arguments and a map from option name to text, then reads
 * single options back as text, whole numbers or seconds. Parse fills both stores, so it has to run
 * before the readers can find anything. Number and Seconds fetch their text through Value; when
 * the option is absent they hand back the fallback without checking it against the range, and on
 * bad text they fill *error and leave *value untouched.
 */
#include "tools/tesselux-pos/Arguments.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "cubelib/Quote.h"

namespace postool {

namespace {

// Other spellings of options, as other programs spell them (ls, grep and git: --color).
std::string Canonical(const std::string& name) { return name == "--color" ? "--colour" : name; }

// 0.01, 3600: as few digits as the number needs.
std::string Decimal(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

}  // namespace

// Nothing is cleared at the start or on failure: words stored before a mistake stay stored.
bool Arguments::Parse(const std::vector<std::string>& words, const std::set<std::string>& valued,
                      const std::set<std::string>& flags, std::string* error) {
  bool onlyPositional = false;
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i];
    // An empty word or a lone "-" is positional, but "-5" is looked up as an option unless it
    // follows "--" or is taken as an option's value.
    if (onlyPositional || w.size() < 2 || w[0] != '-' || w == "-") {
      positional_.push_back(w);
      continue;
    }
    if (w == "--") {
      onlyPositional = true;
      continue;
    }
    std::string typed = w, value;
    bool hasValue = false;
    // Only the first '=' splits, so "--a=b=c" gives "--a" the value "b=c", and "--a=" gives it an
    // empty value rather than none.
    if (const size_t eq = w.find('='); eq != std::string::npos) {
      typed = w.substr(0, eq);
      value = w.substr(eq + 1);
      hasValue = true;
    }
    const std::string name = Canonical(typed);
    // Checked under the canonical name, so "--colour" followed by "--color" counts as a repeat.
    if (options_.count(name)) {
      *error = cubelib::Quoted(typed) + " is given twice";
      return false;
    }
    if (flags.count(name) && !hasValue) {
      options_[name] = "";
    } else if (valued.count(name)) {
      if (!hasValue) {
        if (i + 1 >= words.size()) {
          *error = cubelib::Quoted(typed) + " needs a value";
          return false;
        }
        // The next word is taken whatever it looks like, even "--" or another option's name.
        value = words[++i];
      }
      options_[name] = value;
    } else {
      *error = "unknown option " + cubelib::Quoted(typed);
      return false;
    }
  }
  return true;
}

std::optional<std::string> Arguments::Value(const std::string& option) const {
  const auto it = options_.find(option);
  if (it == options_.end()) return std::nullopt;
  return it->second;
}

bool Arguments::Number(const std::string& option, uint64_t low, uint64_t high, uint64_t fallback,
                       uint64_t* value, std::string* error) const {
  const auto text = Value(option);
  if (!text) {
    *value = fallback;
    return true;
  }
  // Digits only: strtoull would also take leading blanks, a sign, and wrap "-1" round.
  char* end = nullptr;
  // strtoull sets errno on overflow but does not reset it on success; a stale ERANGE would refuse
  // a good number.
  errno = 0;
  const bool digits = !text->empty() && (*text)[0] >= '0' && (*text)[0] <= '9';
  const unsigned long long n = digits ? std::strtoull(text->c_str(), &end, 10) : 0;
  if (!digits || *end != '\0' || errno == ERANGE || n < low || n > high) {
    *error = option + " takes a whole number from " + std::to_string(low) + " to " +
             std::to_string(high) + ", not " + cubelib::Quoted(*text);
    return false;
  }
  *value = n;
  return true;
}

bool Arguments::Seconds(const std::string& option, double low, double high, double fallback,
                        double* value, std::string* error) const {
  const auto text = Value(option);
  if (!text) {
    *value = fallback;
    return true;
  }
  // Digits, with a point and more digits after them if any: no sign, blank or exponent.
  const size_t point = text->find('.');
  // An empty range is refused, which rules out ".5" and "5."; in "1.2.3" the second point fails as
  // a non-digit.
  const auto digits = [&](size_t from, size_t to) {
    if (from >= to) return false;
    for (size_t i = from; i < to; ++i)
      if ((*text)[i] < '0' || (*text)[i] > '9') return false;
    return true;
  };
  const bool number = point == std::string::npos
                          ? digits(0, text->size())
                          : digits(0, point) && digits(point + 1, text->size());
  const double seconds = number ? std::strtod(text->c_str(), nullptr) : 0;
  if (!number || seconds < low || seconds > high) {
    *error = option + " takes a number of seconds from " + Decimal(low) + " to " + Decimal(high) +
             ", not " + cubelib::Quoted(*text);
    return false;
  }
  *value = seconds;
  return true;
}

}  // namespace postool
