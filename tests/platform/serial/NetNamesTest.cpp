// Class names compared without the assemblies of generic arguments.
#include "platform/serial/core/NetNames.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Canonical is a plain text transformation, so the cases need no registered classes and compare
// strings only.
TEST(NetNamesTest, CanonicalNamesDropAssembliesAndKeepTheShape) {
  struct Case {
    std::string name;
    std::string canonical;
  };
  // A comma outside brackets starts the assembly part, which is dropped; within a generic argument
  // the same holds at each level, so the nested List loses its own mscorlib and its argument's
  // assembly. The comma in [,] gives an array's rank and stays. Unclosed brackets leave the name
  // whole, as in Broken[[A, x, while a stray closing bracket ends it, so Odd]tail gives Odd.
  const Case cases[] = {
      {"Managers.SaveSystem.SaveContainer", "Managers.SaveSystem.SaveContainer"},
      {"Managers.SaveSystem.SaveContainer, Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null",
       "Managers.SaveSystem.SaveContainer"},
      {"Outer+Inner", "Outer+Inner"},
      {"System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
       "PublicKeyToken=b77a5c561934e089]]",
       "System.Collections.Generic.List`1[[System.Int32]]"},
      {"System.Collections.Generic.Dictionary`2[[System.String, mscorlib, Version=4.0.0.0],"
       "[System.Collections.Generic.List`1[[Managers.Upgrades.Upgrade, Assembly-CSharp, Version=0.0.0.0]], mscorlib]]",
       "System.Collections.Generic.Dictionary`2[[System.String],[System.Collections.Generic.List`1[[Managers.Upgrades."
       "Upgrade]]]]"},
      {"Gameplay.Locations.Rooms.Room[]", "Gameplay.Locations.Rooms.Room[]"},
      {"System.Int32[,]", "System.Int32[,]"},
      {"System.Collections.Generic.KeyValuePair`2[[System.String, mscorlib],[System.Object, mscorlib]][]",
       "System.Collections.Generic.KeyValuePair`2[[System.String],[System.Object]][]"},
      {"List`1[[A]]", "List`1[[A]]"},
      // Malformed names stand as they are, or up to what ends a name.
      {"Broken[[A, x", "Broken[[A, x"},
      {"Broken[", "Broken["},
      {"Odd]tail", "Odd"},
      {"Trailing,", "Trailing"},
      {"", ""},
  };
  // The input name is added to the message, since the loop would otherwise not show which row
  // failed.
  for (const Case& c : cases) EXPECT_EQ(serial::NetNames::Canonical(c.name), c.canonical) << c.name;
}

}  // namespace
