#pragma once
// An HTTP request as the API sees it: decoded path, query parameters and
// headers with lowercase names.
#include <map>
#include <optional>
#include <string>

namespace DevServer {

struct HttpRequest {
  std::string method;
  std::string path;
  std::multimap<std::string, std::string> query;
  std::map<std::string, std::string> headers;
  std::string body;

  std::optional<std::string> Query(const std::string& name) const;
  bool HasQuery(const std::string& name) const { return query.count(name) > 0; }
  std::string Header(const std::string& lowercaseName) const;

  // "/v2/rpc/x?unwrap&a=b%20c&" -> path and parameters ("+" is a blank in the query).
  void SetTarget(const std::string& target);
  static std::string PercentDecode(const std::string& text, bool plusIsSpace);
};

}  // namespace DevServer
