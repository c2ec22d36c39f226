#include "PlantedSecrets.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "Base64.h"

namespace planted {
namespace {

constexpr const char* kAttributes[] = {
    "zor-slapdAdminPW", "zor-slapdDbUserPW",   "zor-slapdMasterPW", "zor-slapdPeerPW", "zor-slapdKeyStorePW",
    "userPassword",     "zor-slapdPrivateKey", "zor-sharedSecret",  "zor-apiToken",    "zor-replicaCredentials",
    "ZOR-SLAPDADMINPW", "zor-certPassphrase",  "zor-tokenPin",      "zor-sslKey",      "userpassword;lang-de",
};

// %s is the secret.
constexpr const char* kValues[] = {
    "zor-slapdSetenv: DB_PASSWORD=%s",
    "zor-slapdSetenv: API_KEY = %s",
    "zor-slapdPlugin: postoperation /x/lib.so init host=a pw=%s",
    "zor-slapdReferral: ldap://reader:%s@host:389",
    "description: {SSHA}%s",
    "description: {PBKDF2-SHA512}10000$%s",
    "description: {CRYPT}%s",
    "description: $6$salt$%s",
    "description: {sealed}%s",
    "description: -----BEGIN PRIVATE KEY-----%s",
};

std::string lowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
  return text;
}

std::string base64(const std::string& bytes) {
  std::string text;
  cfgstore::appendBase64(text, bytes);
  return text;
}

bool isPasswordLine(const std::string& line) {
  const std::string name = lowerCase(line.substr(0, line.find(':')));
  return std::any_of(std::begin(kAttributes), std::end(kAttributes),
                     [&](const char* attribute) { return lowerCase(attribute) == name; });
}

std::string numbered(int number) { return kSecret + std::string("-") + std::to_string(number); }

// What a secret looks like: as it is, in base64 behind 0, 1 or 2 other bytes, in hexadecimal. Only what does not depend
// on the bytes around it.
std::vector<std::string> forms() {
  const std::string secret = kSecret;
  std::vector<std::string> all = {"pl4nted", "s3cret"};
  for (std::size_t before = 0; before < 3; ++before) {
    const std::string encoded = base64(std::string(before, 'x') + secret);
    all.push_back(lowerCase(encoded.substr(before == 0 ? 0 : before + 1, 12)));
  }
  std::string digits;
  for (const char c : secret) {
    constexpr char kDigits[] = "0123456789abcdef";
    digits += kDigits[static_cast<unsigned char>(c) >> 4U];
    digits += kDigits[static_cast<unsigned char>(c) & 15U];
  }
  all.push_back(digits.substr(0, 16));
  return all;
}

}  // namespace

std::vector<std::string> secretLines() {
  std::vector<std::string> lines;
  int number = 0;
  for (const char* attribute : kAttributes) {
    lines.push_back(std::string(attribute) + ": " + numbered(++number));
    lines.push_back(std::string(attribute) + ":: " + base64(numbered(++number) + "\xFF"));
  }
  for (const std::string value : kValues) {
    const auto place = value.find("%s");
    lines.push_back(value.substr(0, place) + numbered(++number) + value.substr(place + 2));
  }
  return lines;
}

std::string withSecrets(const std::string& content) {
  std::string secrets;
  for (const std::string& line : secretLines()) secrets += line + '\n';
  std::istringstream lines(content);
  std::string result;
  bool inEntry = false;
  int number = 1000;
  for (std::string line; std::getline(lines, line);) {
    if (inEntry && line.empty()) result += secrets;
    if (line.starts_with("dn:")) inEntry = true;
    if (line.empty()) inEntry = false;
    result += isPasswordLine(line) ? line.substr(0, line.find(':')) + ": " + numbered(++number) : line;
    result += '\n';
  }
  return inEntry ? result + secrets : result;
}

std::string::size_type findSecret(const std::string& text) {
  const std::string lower = lowerCase(text);
  std::string::size_type first = std::string::npos;
  for (const std::string& form : forms()) first = std::min(first, lower.find(form));
  return first;
}

}  // namespace planted
