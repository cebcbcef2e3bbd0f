/*
 * Carries one answer as plain data; untouched, it is a 200 with an empty body.
 */
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace DevServer {

struct HttpResponse {
  int status = 200;
  std::string contentType = "application/json";
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
};

}  // namespace DevServer
