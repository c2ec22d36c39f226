#include "Secrets.h"

#include <algorithm>
#include <iterator>
#include <span>
#include <string>

namespace tool {
namespace {

// How the names of attributes end that hold secrets. "zor-slapdPwEncryption" and its like are settings.
constexpr std::string_view kNameEnds[] = {"pw", "pwd", "passwd", "password", "phrase", "pin", "secret", "key"};

// What is in the name of an attribute that holds secrets, and in a value that is one.
constexpr std::string_view kNameParts[] = {"password", "passwd", "secret", "credential", "privatekey",
                                           "token",    "pkcs12", "keytab", "cookie"};
constexpr std::string_view kSealed[] = {"{sealed}", "{aes"};
constexpr std::string_view kPrivateKey = "private key";

// The same, where a setting or an argument of such a name follows: "DB_PASSWORD=...", "secret: ...".
constexpr std::string_view kSettings[] = {"password", "passwd",   "phrase",     "pwd",   "pw",
                                          "pass",     "secret",   "credential", "token", "authorization",
                                          "passwort", "kennwort", "pin",        "key"};

// Words of arguments that a password follows behind a blank: "bindpw x", "-w x". None of them ends an ordinary word.
constexpr std::string_view kArguments[] = {"pw", "pwd", "passwd", "--password", " -w"};

// The schemes of passwords that are stored hashed or sealed, with something behind them: "{SSHA}...",
// "{PBKDF2-SHA256}...". At the beginning of a value any scheme counts, inside of it those that begin so.
constexpr std::string_view kSchemes[] = {"ssha",   "sha",    "smd5",      "md5",   "crypt", "pbkdf2", "argon2",
                                         "bcrypt", "scrypt", "cleartext", "clear", "imask", "sasl"};

// How the other usual form begins: "$6$salt$...".
constexpr std::string_view kHashes[] = {"$1$", "$2a$", "$2b$", "$2y$", "$5$", "$6$", "$7$", "$y$", "$argon2"};

// Attributes whose names contain one of the words and whose values are no secrets.
constexpr std::string_view kOpenNames[] = {"objectclass", "cn"};

std::string lowerCase(std::string_view text) {
  std::string lower(text);
  for (char& letter : lower) {
    if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
  }
  return lower;
}

template <class Words>
bool contains(const std::string& text, const Words& words) {
  return std::any_of(std::begin(words), std::end(words),
                     [&](std::string_view word) { return text.find(word) != std::string::npos; });
}

// A word of the table with '=' or ':' behind it, blanks between them allowed.
bool setsSecret(const std::string& text) {
  for (std::size_t sign = text.find_first_of("=:"); sign != std::string::npos;
       sign = text.find_first_of("=:", sign + 1)) {
    const std::size_t last = text.find_last_not_of(" \t\"'", sign == 0 ? 0 : sign - 1);
    if (last == std::string::npos) continue;
    const std::string_view before = std::string_view(text).substr(0, last + 1);
    const auto isEnd = [&](std::string_view word) { return before.ends_with(word); };
    if (std::any_of(std::begin(kSettings), std::end(kSettings), isEnd)) return true;
  }
  return false;
}

// The same with nothing but a blank between: "DB2PWD x", "-w x".
bool handsOverSecret(const std::string& text) {
  for (std::size_t blank = text.find(' '); blank != std::string::npos; blank = text.find(' ', blank + 1)) {
    if (blank + 1 == text.size() || text[blank + 1] == ' ') continue;
    const std::string_view before = std::string_view(text).substr(0, blank);
    const auto isEnd = [&](std::string_view word) { return before.ends_with(word); };
    if (std::any_of(std::begin(kArguments), std::end(kArguments), isEnd)) return true;
  }
  return false;
}

bool beginsWithOneOf(std::string_view text, std::span<const std::string_view> words) {
  return std::any_of(words.begin(), words.end(), [&](std::string_view word) { return text.starts_with(word); });
}

// A scheme in braces and something behind it.
bool isHashed(std::string_view text) {
  const std::size_t first = std::min(text.find_first_not_of(' '), text.size());
  if (beginsWithOneOf(text.substr(first), kHashes)) return true;
  for (std::size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
    const std::string_view inside = text.substr(open + 1);
    const std::size_t end = inside.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-_.+/");
    if (end == 0 || end == std::string_view::npos || inside[end] != '}' || end + 1 == inside.size()) continue;
    if (open == first || beginsWithOneOf(inside, kSchemes)) return true;
  }
  return false;
}

// "ldap://user:word@host"
bool hasUserInUrl(const std::string& value) {
  const std::size_t scheme = value.find("://");
  if (scheme == std::string::npos) return false;
  const std::size_t at = value.find('@', scheme);
  return at != std::string::npos && value.find(':', scheme + 3) < at;
}

// The characters without which a value cannot look like a secret: most values have few of them, and need no closer
// look.
struct Signs {
  explicit Signs(std::string_view value) {
    for (const char c : value) {
      brace |= c == '{';
      dollar |= c == '$';
      colon |= c == ':';
      equals |= c == '=';
      blank |= c == ' ';
    }
  }
  bool brace = false;
  bool dollar = false;
  bool colon = false;
  bool equals = false;
  bool blank = false;
};

}  // namespace

NameSays nameSays(std::string_view attribute) {
  // Options behind a semicolon do not belong to the name.
  const std::string name = lowerCase(attribute.substr(0, attribute.find(';')));
  if (std::find(std::begin(kOpenNames), std::end(kOpenNames), name) != std::end(kOpenNames)) return NameSays::open;
  const bool isSecret =
      contains(name, kNameParts) || std::any_of(std::begin(kNameEnds), std::end(kNameEnds),
                                                [&](std::string_view end) { return name.ends_with(end); });
  return isSecret ? NameSays::secret : NameSays::nothing;
}

bool looksSecret(std::string_view value) {
  const Signs signs(value);
  const bool hasSign = signs.colon || signs.equals;
  if (!signs.brace && !signs.dollar && !hasSign && !signs.blank) return false;
  const std::string text = lowerCase(value);
  if (signs.blank && text.find(kPrivateKey) != std::string::npos) return true;
  if (signs.blank && handsOverSecret(text)) return true;
  if (signs.brace && contains(text, kSealed)) return true;
  if (hasSign && setsSecret(text)) return true;
  if ((signs.brace || signs.dollar) && isHashed(text)) return true;
  return signs.colon && hasUserInUrl(text);
}

bool isSecret(std::string_view attribute, std::string_view value) { return isSecret(nameSays(attribute), value); }

NameSays SecretNames::says(std::string_view attribute) {
  auto place = m_known.find(attribute);
  if (place == m_known.end()) place = m_known.emplace(attribute, nameSays(attribute)).first;
  return place->second;
}

bool SecretNames::isSecret(std::string_view attribute, std::string_view value) {
  return tool::isSecret(says(attribute), value);
}

}  // namespace tool
