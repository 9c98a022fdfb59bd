// Named operations: messages up and down the hierarchy, argument kinds, missing receivers.
#include <string>
#include <vector>

#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Methods are called by name with at most one argument, which is matched to the parameter type
// when the message arrives. Target registers its methods under string names, and each receiver
// keeps its own list of the calls it got. The fixture builds Root, Mid and Leaf in a chain with
// receivers on Root and Leaf only, so messages must pass through an object that answers nothing.
// This struct is the argument of "Hit".
struct bulletinfo {
  float damage = 0;
  int attacker = 0;
};

class Target : public Behaviour {
  ENGINE_COMPONENT(Target, Behaviour)

 public:
  std::vector<std::string> got;
  static void DeclareOperations(OperationBuilder<Target>& ops) {
    ops.Add("Damage", &Target::Damage);
    ops.Add("Hit", &Target::Hit);
    // Senders use the registered string, which need not match the method's name.
    ops.Add("Name", &Target::SetLabel);
    ops.Add("Ping", &Target::Ping);
  }
  void Damage(float amount) { got.push_back(name() + ":damage " + std::to_string(int(amount))); }
  void Hit(const bulletinfo& info) {
    got.push_back(name() + ":hit " + std::to_string(int(info.damage)) + " by " +
                  std::to_string(info.attacker));
  }
  void SetLabel(std::string s) { got.push_back(name() + ":label " + s); }
  // Virtual, so the pointer registered for Target reaches an override without the subclass
  // registering it again.
  virtual void Ping() { got.push_back(name() + ":ping"); }
};

// Overrides an operation by name: the subclass's version answers.
class LoudTarget : public Target {
  ENGINE_COMPONENT(LoudTarget, Target)

 public:
  void Ping() override { got.push_back(name() + ":PING"); }
};

class MessageTest : public enginetest::EngineTest {
 protected:
  MessageTest() {
    root = GameObject::Create("Root");
    mid = GameObject::Create("Mid");
    leaf = GameObject::Create("Leaf");
    mid->transform()->SetParent(root->transform());
    leaf->transform()->SetParent(mid->transform());
    rootT = root->AddComponent<Target>();
    leafT = leaf->AddComponent<LoudTarget>();
  }
  GameObject *root, *mid, *leaf;
  Target *rootT, *leafT;
};

TEST_F(MessageTest, UpwardsReachesEveryAncestorAndIntReachesFloat) {
  // The message starts at the leaf itself, passes Mid and reaches Root; the int 25 arrives as a
  // float.
  EXPECT_TRUE(leaf->SendMessageUpwards("Damage", 25));
  EXPECT_EQ(leafT->got, (std::vector<std::string>{"Leaf:damage 25"}));
  EXPECT_EQ(rootT->got, (std::vector<std::string>{"Root:damage 25"}));
}

TEST_F(MessageTest, BroadcastReachesActiveDescendantsOnly) {
  EXPECT_TRUE(root->BroadcastMessage("Ping"));
  EXPECT_EQ(leafT->got, (std::vector<std::string>{"Leaf:PING"}));
  // Cuts off Leaf as well, whose count stays at 1 while Root gets its second ping.
  mid->SetActive(false);
  root->BroadcastMessage("Ping");
  EXPECT_EQ(leafT->got.size(), 1u);
  EXPECT_EQ(rootT->got.size(), 2u);
}

TEST_F(MessageTest, StructAndStringArguments) {
  leaf->SendMessage("Hit", bulletinfo{40.0f, 7});
  leaf->SendMessage("Name", "Bravo");
  EXPECT_EQ(leafT->got, (std::vector<std::string>{"Leaf:hit 40 by 7", "Leaf:label Bravo"}));
}

TEST_F(MessageTest, MissingReceiverIsSilentUnlessRequiredAndWrongKindIsReported) {
  LogCapture log;
  // By default a missing receiver shows only in the return value.
  EXPECT_FALSE(mid->SendMessage("Damage", 5.0f));
  EXPECT_EQ(log.lines().size(), 0u);
  EXPECT_FALSE(mid->SendMessage("pickAmmo", 5, SendMessageOptions::RequireReceiver));
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("pickAmmo"));

  leaf->SendMessage("Damage", "ten");  // a string cannot become a float
  // On a mismatch the method is not called at all, and the log names the type it takes.
  EXPECT_TRUE(leafT->got.empty());
  EXPECT_TRUE(log.Contains("takes float"));
  // A disabled behaviour still answers messages, as the engine has it.
  leafT->enabled = false;
  leaf->SendMessage("Damage", 1.0f);
  EXPECT_EQ(leafT->got.size(), 1u);
}

}  // namespace
