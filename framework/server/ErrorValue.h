#pragma once
// What a failure handler receives: a local code (-1 socket failure, 10 not
// connected) or the server's, with its text.
#include <string>

namespace GameServer {

struct ErrorValue {
  int Code = 0;
  std::string Message;

  template <class V>
  void Fields(V& v) {
    v("Code", Code);
    v("Message", Message);
  }
};

}  // namespace GameServer
