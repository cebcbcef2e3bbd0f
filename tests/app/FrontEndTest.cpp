/*
 * Runs the whole front end in-process on small scripts and judges it by its exit status, its two
 * output streams and the files it leaves. Each test writes a script, wraps it in Options and
 * passes them to Run.
 */
#include "app/cli/FrontEnd.h"

#include <fstream>
#include <sstream>

#include "tests/app/AppTest.h"

namespace app_test {
namespace {

using App::FrontEnd;
using App::Options;

class FrontEndTest : public AppTest {
 protected:
  std::string WriteScript(const std::string& text) {
    const auto path = DataDir() / "test.script";
    std::ofstream(path) << text;
    return path.string();
  }

  // Both streams are emptied first, so after several runs in one test they hold only the last
  // run's output. The input stream is empty: commands come from the script file alone.
  int Run(const Options& options) {
    std::istringstream in;
    out.str("");
    err.str("");
    return FrontEnd::Run(options, in, out, err);
  }

  // The data folder is a subfolder of the test's own, apart from the script. Every call rewrites
  // the same test.script, so run one set of options before making the next.
  Options ScriptOptions(const std::string& text) {
    Options o;
    o.dataDir = (DataDir() / "data").string();
    o.scriptFile = WriteScript(text);
    o.offline = true;  // the tests talk to no server beyond the loopback
    return o;
  }

  std::ostringstream out, err;
};

TEST_F(FrontEndTest, AScriptRunsTheGameFromAFixedTimeAndLogsToTheDataFolder) {
  // The script checks the screen and the saved state itself; a status of 0 means that its
  // expectations held.
  Options o = ScriptOptions(
      "expect == Starting\nexpect Thu 2026-01-15 12:00:00\nwait 0.5\nexpect Privacy policy\n"
      "expect-state store:CurrentSession 1\nexpect-state store:isDebugBuild True\n");
  o.debug = true;
  EXPECT_EQ(Run(o), 0) << err.str() << out.str();
  EXPECT_TRUE(Application::isDebugBuild());
  std::ifstream log(DataDir() / "data" / "hotel.log");
  std::stringstream text;
  text << log.rdbuf();
  EXPECT_NE(text.str().find("info: hotel: data "), std::string::npos) << text.str();
  EXPECT_EQ(Application::persistentDataPath(), (DataDir() / "data").string());
}

TEST_F(FrontEndTest, TheFirstScreenIsAtRestSoAFirstTapReachesThePrivacyWindow) {
  EXPECT_EQ(Run(ScriptOptions("tap 1\nexpect-not Privacy policy\nexpect Loading\n")), 0) << err.str() << out.str();
  // Compares positions in the output: the button must be printed before the echoed tap. If it is
  // never printed, find gives npos, the largest value, and the check fails.
  EXPECT_LT(out.str().find("[1] Accept"), out.str().find("> tap 1")) << "on the first screen\n" << out.str();
}

TEST_F(FrontEndTest, TheExitStatusTellsHowItWent) {
  // Status 1 is for an expectation that did not hold; 2 is for a run that could not be carried
  // out, be it an unknown command, an unreadable script or a missing resources folder.
  EXPECT_EQ(Run(ScriptOptions("expect Taps: 9\n")), 1);
  EXPECT_NE(err.str().find("test.script:1: expected the screen to show \"Taps: 9\""), std::string::npos) << err.str();
  EXPECT_EQ(Run(ScriptOptions("jump\n")), 2);

  Options missing = ScriptOptions("");
  missing.scriptFile = (DataDir() / "none.script").string();
  EXPECT_EQ(Run(missing), 2);
  EXPECT_NE(err.str().find("cannot read the script"), std::string::npos);

  Options resources = ScriptOptions("");
  resources.resourcesDir = (DataDir() / "no-such-folder").string();
  EXPECT_EQ(Run(resources), 2);
  EXPECT_NE(err.str().find("there is no resources folder"), std::string::npos);
}

}  // namespace
}  // namespace app_test
