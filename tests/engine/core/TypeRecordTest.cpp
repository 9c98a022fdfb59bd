// Component types as the engine records them: lookups by type record (a subclass answers for its
// base), what a subclass inherits, and Ref comparisons that every compiler reads one way.
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class Weapon : public Behaviour {
  ENGINE_COMPONENT(Weapon, Behaviour)

 public:
  static constexpr int kExecutionOrder = -20;
  int fired = 0;
  static void DeclareOperations(OperationBuilder<Weapon>& ops) { ops.Add("Fire", &Weapon::Fire); }
  void Fire() { ++fired; }
};

// Declares nothing of its own: keeps its base's order and operations under its own record.
class Pistol : public Weapon {
  ENGINE_COMPONENT(Pistol, Weapon)
};

class Scope : public Behaviour {
  ENGINE_COMPONENT(Scope, Behaviour)
};

// DeclareOperations written with its base's builder: its operations would be dropped.
class MisdeclaredPistol : public Weapon {
  ENGINE_COMPONENT(MisdeclaredPistol, Weapon)

 public:
  static void DeclareOperations(OperationBuilder<Weapon>& ops) { ops.Add("Fire", &Weapon::Fire); }
};

class TypeRecordTest : public enginetest::EngineTest {};

TEST_F(TypeRecordTest, ADeclarationWithTheBasesBuilderIsRefusedOutLoud) {
  LogCapture log;
  EXPECT_EQ(MisdeclaredPistol::StaticType().name, "MisdeclaredPistol");
  EXPECT_TRUE(log.Contains("MisdeclaredPistol: DeclareOperations must take"));
}

TEST_F(TypeRecordTest, LookupsGoByTheTypeRecordAndSubclassesAnswerForTheirBase) {
  GameObject* root = GameObject::Create("Root");
  GameObject* hand = GameObject::Create("Hand");
  hand->transform()->SetParent(root->transform());
  auto* pistol = hand->AddComponent<Pistol>();
  auto* scope = root->AddComponent<Scope>();

  EXPECT_EQ(hand->GetComponent<Weapon>(), pistol);
  EXPECT_EQ(hand->GetComponent<Pistol>(), pistol);
  EXPECT_EQ(hand->GetComponent<Behaviour>(), pistol);
  EXPECT_EQ(hand->GetComponent<Scope>(), nullptr);
  EXPECT_EQ(root->GetComponent<Weapon>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Weapon>(), pistol);
  EXPECT_EQ(root->GetComponentInChildren<Scope>(), scope);
  EXPECT_EQ(Object::FindObjectsOfType<Weapon>(), std::vector<Weapon*>{pistol});
  EXPECT_EQ(ComponentAs<Scope>(pistol), nullptr);

  EXPECT_EQ(Pistol::StaticType().name, "Pistol");
  EXPECT_EQ(pistol->executionOrder(), -20);
  EXPECT_TRUE(pistol->CallOperation("Fire"));
  EXPECT_EQ(pistol->fired, 1);
}

TEST_F(TypeRecordTest, RefComparesWithPointersInEitherOrder) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  const GameObject* constA = a;
  Ref<GameObject> ref(a);
  Ref<Object> asObject(a);
  EXPECT_TRUE(ref == a);
  EXPECT_TRUE(a == ref);
  EXPECT_TRUE(ref != b);
  EXPECT_TRUE(b != ref);
  EXPECT_TRUE(ref == constA);
  EXPECT_TRUE(asObject == a);
  EXPECT_TRUE(asObject == ref);
  EXPECT_FALSE(ref == nullptr);
  Object::Destroy(a);
  StepFrames(1);
  EXPECT_TRUE(ref == nullptr);
  EXPECT_FALSE(ref == b);
}

}  // namespace
