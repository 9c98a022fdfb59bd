// The launch of the package's services: the one-a-second sequence, the consent flow and its
// report, remote values, the analytics calls, the watcher and the start-up bar.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/mediation/AnalyticsManager.h"
#include "game/mediation/CMPDataAccess.h"
#include "game/mediation/ConnectivityHelpers.h"
#include "game/mediation/FirebaseManager.h"
#include "game/mediation/GDPRConsentHandler.h"
#include "game/mediation/LoadingScript.h"
#include "platform/analytics/EventLog.h"
#include "platform/consent/Consent.h"
#include "platform/consent/DevicePreferences.h"
#include "platform/consent/TCString.h"
#include "tests/game/mediation/MediationFixture.h"

using namespace engine;
using IP = InitializationProcess;

namespace {

// Tests drive one launch by calling Start and then To with seconds counted from that launch.
// Outcomes are read from the plugins' state fields and from shared singletons: the consent tool,
// the device preferences and the event log. What one run leaves in those is still there for a
// second run in the same test.
class StartUpTest : public MediationTest {
 protected:
  GDPRConsentHandler* gdpr() { return plugins->gDPRConsentHandler.get(); }
  AnalyticsManager* analyticsManager() { return AnalyticsManager::Instance.get(); }
  static consent::ConsentInformation& Cmp() { return consent::ConsentInformation::Get(); }
  static consent::DevicePreferences& Device() { return consent::DevicePreferences::Get(); }
  // The count covers the whole log, not just the latest call, so a test that may have earlier
  // events of the type compares against a count taken beforehand.
  static int Events(const std::string& type) { return analytics::EventLog::Get().Count(type); }
  // A record without a name reads as an empty string, so it never matches a real event name.
  static int Named(const std::string& name) {
    int n = 0;
    for (const auto& e : analytics::EventLog::Get().events())
      n += e.value("name", "") == name;
    return n;
  }
  // Seconds of game time since the sequence started, frame by frame.
  void To(float seconds) { AdvanceGameSeconds(seconds - elapsed_), elapsed_ = seconds; }
  // Zeroing elapsed_ makes the next To count from this launch. Without it, a second run calling
  // To(7.5) after To(13) would ask for an advance of -5.5 seconds.
  void Start() {
    sdk->StartMediationPlugin();
    elapsed_ = 0;
  }
  // A later launch of the sequence: every start state back to None.
  void ResetStates() {
    // Only these six states go back. Preferences, stored consent, logged events and the analytics
    // parameters stay, so a test that wants those fresh has to reset them itself.
    for (IP* s : {&plugins->AllSDKInitialized, &plugins->FirebaseInitialized,
                  &plugins->GDPRInitialization, &plugins->AdmobIsInitialized,
                  &plugins->GameAnalyticsInitialization, &plugins->AdjustInitialization})
      *s = IP::None;
  }
  // The last time asked of To, not a measured clock. Frames stepped directly with StepFrames are
  // not counted in it.
  float elapsed_ = 0;
};

// Each service is checked just before or just after its whole second: Firebase at 1, consent at 2,
// ads at 3, GameAnalytics at 4, Adjust at 5, and the overall state at 6. Running the same
// timetable offline shows that a failed step does not hold up the next one.
TEST_F(StartUpTest, ServicesStartOneASecondInOrderAndAllAreDoneAtSixWhateverTheirOutcomes) {
  struct Case {
    const char* name;
    bool offline;
    // Online the consent ends InProgress because nobody answers the form.
    IP gdprAtEnd, firebaseAtEnd;
  };
  for (const Case& c : {Case{"everything answers", false, IP::InProgress, IP::Successfull},
                        Case{"offline, every fetch failing", true, IP::Failed, IP::Failed}}) {
    SCOPED_TRACE(c.name);
    Application::SetInternetReachability(c.offline
                                             ? NetworkReachability::NotReachable
                                             : NetworkReachability::ReachableViaLocalAreaNetwork);
    // The error outcome is not undone inside the loop, so the online case has to come first.
    if (c.offline)
      remote_config::RemoteConfig::Get().settings().outcome = remote_config::Outcome::Error;
    // The second case would otherwise find the first one's results where it expects None.
    ResetStates();
    Start();
    StepFrames(1);
    EXPECT_EQ(plugins->AllSDKInitialized, IP::InProgress);
    To(0.95f);
    EXPECT_EQ(plugins->FirebaseInitialized, IP::None);
    To(1.05f);
    EXPECT_EQ(plugins->FirebaseInitialized, IP::InProgress);
    EXPECT_EQ(plugins->GDPRInitialization, IP::None);
    To(2.05f);
    // Offline the consent step has already failed 0.05 seconds after it began, while online it is
    // still waiting.
    EXPECT_EQ(plugins->GDPRInitialization, c.offline ? IP::Failed : IP::InProgress);
    EXPECT_EQ(plugins->AdmobIsInitialized, IP::None);
    To(3.05f);
    // Only the fact that the ads step has run matters here; its outcome is left open.
    EXPECT_NE(plugins->AdmobIsInitialized, IP::None);
    EXPECT_EQ(plugins->GameAnalyticsInitialization, IP::None);
    To(4.05f);
    EXPECT_EQ(plugins->GameAnalyticsInitialization, IP::Successfull);
    EXPECT_EQ(plugins->AdjustInitialization, IP::None);
    To(5.05f);
    EXPECT_EQ(plugins->AdjustInitialization, IP::Successfull);
    // All five services have been started by now, yet the overall state changes only at the sixth
    // second.
    EXPECT_EQ(plugins->AllSDKInitialized, IP::InProgress);
    To(6.05f);
    EXPECT_EQ(plugins->AllSDKInitialized, IP::Successfull);
    // The form is up (not answered): the consent stays in progress and nothing is reported.
    EXPECT_EQ(plugins->GDPRInitialization, c.gdprAtEnd);
    EXPECT_EQ(plugins->FirebaseInitialized, c.firebaseAtEnd);
  }
}

// The two sizes sit on either side of the limit: 1024 itself is refused and 1025 goes ahead. The
// step is called directly, so no sequence or waiting is involved.
TEST_F(StartUpTest, TheMemoryGateStopsTheAdsSdkAtOrBelow1024Megabytes) {
  for (int mb : {1024, 1025}) {
    SystemInfo::SetSystemMemorySize(mb);
    // Cleared so that the second size is judged on its own result and not on the Failed left by
    // the first.
    plugins->AdmobIsInitialized = IP::None;
    plugins->InitialzeAdmob();
    EXPECT_EQ(plugins->AdmobIsInitialized, mb == 1024 ? IP::Failed : IP::InProgress) << mb;
  }
}

TEST_F(StartUpTest, AFormStillOpenAtCompletionIsNotReportedAndALaterRunInTimeReportsItOnce) {
  Start();
  // Late enough for the sixth-second mark and the completion step after it to have passed with the
  // form still open.
  To(7.5f);
  ASSERT_TRUE(Cmp().formOpen());
  EXPECT_EQ(plugins->GDPRInitialization, IP::InProgress);
  EXPECT_TRUE(sdk->StartCheckingInternetConnection);
  EXPECT_EQ(PlayerPrefs::GetInt("ConsentWasGatheredAndSent"), 0);
  EXPECT_EQ(Events("consent"), 0);
  // The player answers after the completion step: nothing is reported in this run.
  ASSERT_TRUE(Cmp().Choose(consent::Choice::Accept));
  To(9.0f);
  EXPECT_EQ(plugins->GDPRInitialization, IP::Successfull);
  EXPECT_EQ(gdpr()->ispersonlizd, '1');
  EXPECT_EQ(Events("consent"), 0);

  // A later run (after this run's own time-out has passed): the consent is on the device already,
  // so the flow ends in time without a form, and nothing was parsed in this run, so it reports as
  // denied.
  To(13.0f);
  // Puts the analytics manager in the state of a fresh process that has parsed nothing. The '\0'
  // is not the '1' of a personalised verdict, which is why the report below says denied.
  analyticsManager()->SetConsentParameters(0, '\0');
  ResetStates();
  Start();
  To(7.5f);
  EXPECT_FALSE(Cmp().formOpen());
  EXPECT_EQ(plugins->GDPRInitialization, IP::Successfull);
  EXPECT_EQ(PlayerPrefs::GetInt("ConsentWasGatheredAndSent"), 1);
  ASSERT_EQ(Events("consent"), 1);
  // The sharing record is the last one logged, so it follows the consent record within the same
  // report.
  EXPECT_EQ(analytics::EventLog::Get().events().back().value("type", ""), "third_party_sharing");
  for (const auto& e : analytics::EventLog::Get().events()) {
    if (e.value("type", "") == "consent") {
      EXPECT_EQ(e.value("ad_storage", ""), "denied");
    }
  }
  // And once only.
  analyticsManager()->ConsentCallBack();
  EXPECT_EQ(Events("consent"), 1);
}

TEST_F(StartUpTest, NoFormAvailableEndsFailedAndReportsNothing) {
  sdk->InTestingMode = false;  // no debug geography: the device's own
  // With no form to show, the handler ends as Failed even though the tool did answer. It still
  // stores that the regulation does not apply, as the number 0 and not as text.
  Cmp().settings().eea = false;
  Start();
  To(8.0f);
  EXPECT_EQ(plugins->GDPRInitialization, IP::Failed);
  EXPECT_EQ(Device().Raw("IABTCF_gdprApplies"), nlohmann::json(0));
  EXPECT_EQ(Events("consent"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("ConsentWasGatheredAndSent"), 0);
}

TEST_F(StartUpTest, AConsentToolThatNeverAnswersTimesOutAtTenSecondsAndLateAnswersChangeNothing) {
  // Longer than the handler's ten-second limit, so the time-out comes first.
  Cmp().settings().latency = 30.0;
  Start();
  To(11.5f);
  EXPECT_EQ(plugins->GDPRInitialization, IP::InProgress);
  To(12.5f);  // 2 s + 10 s
  EXPECT_EQ(plugins->GDPRInitialization, IP::Failed);
  EXPECT_TRUE(gdpr()->IsTimedOut);
  // The answer, 30 seconds after a request made at about 2, is due near 32. This advance goes to
  // about 42, so the late answer has had its chance to overwrite the state.
  AdvanceRealSeconds(30.0f);
  EXPECT_EQ(plugins->GDPRInitialization, IP::Failed);
  EXPECT_FALSE(Cmp().formOpen());
}

// Only strings of exactly eleven characters are parsed: four and twelve both end in one logged
// error. With a leading 1, all ones give '1' and a string with refusals gives '0'. A leading 0
// sets no verdict, yet the values are still passed on to the analytics manager.
TEST_F(StartUpTest, PurposeConsentStringsGiveTheVerdict) {
  struct Case {
    const char* consents;
    char verdict;
    bool reported;  // reached the analytics manager
  };
  const Case cases[] = {
      {"11111111111", '1', true},    {"11000010110", '0', true},
      {"01111111111", '\0', true},  // a leading 0 leaves it as it was
      {"1111", '\0', false},        // too short: caught, nothing changes
      {"111111111111", '\0', false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.consents);
    gdpr()->ispersonlizd = '\0';
    // Marker values that no row expects from a parse. If they survive, the manager was not
    // reached; in the leading 0 row 'x' must turn into '\0', which tells a report without a
    // verdict from no report at all.
    analyticsManager()->SetConsentParameters(-5, 'x');
    Device().SetString("IABTCF_PurposeConsents", c.consents);
    Device().SetInt("IABTCF_gdprApplies", 1);
    const int errors = MediationEvents::Get().Count("error");
    gdpr()->ParsePurposeConsents();
    EXPECT_EQ(gdpr()->ispersonlizd, c.verdict);
    EXPECT_EQ(analyticsManager()->ISGDPRAPPLIES, c.reported ? 1 : -5);
    EXPECT_EQ(analyticsManager()->ISPERSONALIZEDADS, c.reported ? c.verdict : 'x');
    EXPECT_EQ(MediationEvents::Get().Count("error"), errors + (c.reported ? 0 : 1));
  }
}

TEST_F(StartUpTest, TcfKeysAreReadWithTheirTypeAndAWrongTypeNeverCrashes) {
  struct Case {
    const char* key;
    // Kept as JSON so that a row fixes the stored type as well as the value; null stands for a key
    // that is absent.
    nlohmann::json stored;
    int asInt;
    const char* asString;
    bool error;
  };
  // Text holding a whole number is accepted for an integer key, but other text, a fraction, or a
  // number beyond 32 bits such as 99999999999 gives the default -1 and one error. A missing key
  // gives the same default without an error, and a number under a text key reads as empty with an
  // error.
  const Case cases[] = {
      {"IABTCF_gdprApplies", nullptr, -1, "", false},  // missing: the default
      {"IABTCF_gdprApplies", 1, 1, "", false},
      {"IABTCF_gdprApplies", "1", 1, "", false},  // some tools store it as text
      {"IABTCF_gdprApplies", "0", 0, "", false},
      {"IABTCF_gdprApplies", "yes please", -1, "", true},
      {"IABTCF_gdprApplies", 1.5, -1, "", true},
      {"IABTCF_gdprApplies", 99999999999LL, -1, "", true},
      {"IABTCF_PurposeConsents", 111, 0, "", true},
      {"IABTCF_PurposeConsents", "1011", 0, "1011", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.stored.dump());
    if (c.stored.is_null())
      Device().Remove(c.key);
    else
      Device().Set(c.key, c.stored);
    const int errors = MediationEvents::Get().Count("error");
    // The key decides which getter is called, so just one of asInt and asString counts in each
    // row.
    if (std::string(c.key) == "IABTCF_gdprApplies")
      EXPECT_EQ(CMPDataAccess::GetGDPRApplicability(), c.asInt);
    else
      EXPECT_EQ(CMPDataAccess::GetPurposeConsents(), c.asString);
    EXPECT_EQ(MediationEvents::Get().Count("error"), errors + (c.error ? 1 : 0));
  }
  // Every getter of an empty device has its default.
  for (const char* key : {"IABTCF_gdprApplies", "IABTCF_PurposeConsents"})
    Device().Remove(key);
  EXPECT_EQ(CMPDataAccess::GetCmpSdkID(), -1);
  EXPECT_EQ(CMPDataAccess::GetPolicyVersion(), -1);
  EXPECT_EQ(CMPDataAccess::GetPublisherCC(), "AA");
  EXPECT_EQ(CMPDataAccess::GetPurposeOneTreatment(), 0);
  EXPECT_EQ(CMPDataAccess::GetPublisherRestrictions(3), "");
  // The readable dump lists keys that are not stored too, with their defaults.
  EXPECT_NE(CMPDataAccess::GetHumanReadableTCString().find("IABTCF_PublisherCC: AA"),
            std::string::npos);
}

TEST_F(StartUpTest, AcceptingWritesThePublishedTypesAndAVersionTwoCoreString) {
  Start();
  // The consent step starts at second 2, so the form is up by now.
  To(4.0f);
  ASSERT_TRUE(Cmp().formOpen());
  // Manage gives a partial consent, 11000010110, the same string that the verdict test maps to
  // '0'.
  Cmp().Choose(consent::Choice::Manage);
  EXPECT_EQ(Device().Raw("IABTCF_CmpSdkID"), nlohmann::json(consent::kCmpSdkId));
  EXPECT_EQ(Device().Raw("IABTCF_PolicyVersion"), nlohmann::json(consent::kPolicyVersion));
  EXPECT_EQ(Device().Raw("IABTCF_gdprApplies"), nlohmann::json(1));
  EXPECT_EQ(Device().Raw("IABTCF_PurposeConsents"), nlohmann::json("11000010110"));
  consent::TCCore core;
  // Asserted, because the field checks below mean nothing on a core that failed to decode.
  ASSERT_TRUE(consent::DecodeCore(CMPDataAccess::GetTCString(), core));
  EXPECT_EQ(core.cmpId, consent::kCmpSdkId);
  EXPECT_EQ(core.policyVersion, consent::kPolicyVersion);
  // The index counts from zero: 0 and 2 are the first and third characters of 11000010110, a 1 and
  // a 0, so the core string and the plain key agree.
  EXPECT_EQ(core.purposesConsent[0], true);
  EXPECT_EQ(core.purposesConsent[2], false);
  EXPECT_EQ(core.vendorConsents.size(), static_cast<std::size_t>(consent::kVendorCount));
  // Gives the handler time to notice the closed form and parse the stored string before the
  // verdict is read.
  To(6.0f);
  EXPECT_EQ(gdpr()->ispersonlizd, '0');
  // The game's profile store holds none of the tool's keys.
  EXPECT_FALSE(PlayerPrefs::HasKey("IABTCF_gdprApplies"));
}

TEST_F(StartUpTest, LevelEventsPairRevenueIsInUsdAndNamesWithoutATokenSendNothing) {
  Start();
  To(4.5f);  // the analytics SDK has started
  auto* a = analyticsManager();
  a->SendLevelEnd(MissionOverValue::Win, "normal");  // no start: nothing, not even a log line
  EXPECT_EQ(Events("progression"), 0);
  a->SendLevelStart(3, "normal");
  // Level 3 is still open, so this start is dropped: no event goes out and the current level stays
  // 3.
  a->SendLevelStart(4, "normal");
  EXPECT_EQ(Named("Start_Level_3_normal"), 1);
  EXPECT_EQ(Named("Start_Level_4_normal"), 0);
  EXPECT_EQ(MediationEvents::Get().currentLevel, 3);
  a->SendLevelEnd(MissionOverValue::Win, "normal");
  EXPECT_EQ(Named("Win_Level_3_normal"), 1);
  // Accepted, because the win above closed level 3.
  a->SendLevelStart(5, "normal");
  a->SendLevelEnd(MissionOverValue::leave, "normal");  // leaving sends no end event
  // The three are the start of 3, the win of 3 and the start of 5.
  EXPECT_EQ(Events("progression"), 3);
  // Leaving still closes the level although it sends nothing, so a later start is not blocked.
  EXPECT_FALSE(AnalyticsManager::LevelStartEventIsSent());

  a->SendErrorsEvent("boom");
  EXPECT_EQ(analytics::EventLog::Get().events().back().value("message", ""),
            "all_try_catch_errosboom");
  // The amount is in millionths of the currency unit: 1500000 becomes 1.5.
  a->PaidEventAdmob(1500000, AdFormat::Banner);
  const auto& revenue = analytics::EventLog::Get().events().back();
  EXPECT_EQ(revenue.value("currency", ""), "USD");
  EXPECT_DOUBLE_EQ(revenue.value("revenue", 0.0), 1.5);
  // 6 has no name in the lookup, so it falls through to the text "null".
  EXPECT_EQ(AnalyticsManager::AdFormatValue(static_cast<AdFormat>(6)), "null");
  EXPECT_EQ(AnalyticsManager::AdFormatValue(AdFormat::SqaureBanner), "SqaureBanner");
  EXPECT_EQ(a->AdjustEvents.GetValue("level_7"), "N/A");
  // Only level_1 has a token, so the two calls below raise this count by one; level_7 resolves to
  // "N/A" and is dropped.
  const int sent = Events("event");
  a->TrackAdjustEvents("level_7");
  a->TrackAdjustEvents("level_1");
  EXPECT_EQ(Events("event"), sent + 1);
}

TEST_F(StartUpTest, AThrottledFetchLeavesTheDefaultsInForce) {
  // Differs from the built-in default of 20, so the value read back shows whether the fetched one
  // was put into use.
  remote_config::RemoteConfig::Get().SetServerValue(CustomAdsScript::ADTIME, "45");
  struct Case {
    remote_config::Outcome outcome;
    IP state;
    double adTime;
  };
  // The rows share one RemoteConfig, so Success comes last: the rows before it expect the default
  // 20 still to be in force.
  for (const Case& c : {Case{remote_config::Outcome::Throttled, IP::Failed, 20.0},
                        Case{remote_config::Outcome::Pending, IP::Failed, 20.0},
                        Case{remote_config::Outcome::Success, IP::Successfull, 45.0}}) {
    remote_config::RemoteConfig::Get().settings().outcome = c.outcome;
    plugins->firebaseManager->ConfigFireBase();
    // Long enough for a fetch that stays pending to be given up, which is why that row expects
    // Failed and not InProgress.
    AdvanceRealSeconds(3.0f);
    EXPECT_EQ(plugins->FirebaseInitialized, c.state) << static_cast<int>(c.outcome);
    EXPECT_DOUBLE_EQ(CustomAdsScript::GetRemoteValue(CustomAdsScript::ADTIME).DoubleValue(),
                     c.adTime);
  }
}

TEST_F(StartUpTest, TheWatcherShowsTheDialogAtOnceOfflineAndAtMostEveryTenSeconds) {
  auto* watcher = GameObject::Find("DrovaneMediation")->GetComponent<InternetChecker>();
  ASSERT_NE(watcher, nullptr);
  for (bool offline : {false, true}) {
    SCOPED_TRACE(offline ? "offline" : "online");
    Application::SetInternetReachability(offline
                                             ? NetworkReachability::NotReachable
                                             : NetworkReachability::ReachableViaLocalAreaNetwork);
    // The count and the time of the last check are cleared so that the online pass does not carry
    // over into the offline one.
    watcher->dialogsShown = 0;
    watcher->LastCheckedTime = 0;
    sdk->StartCheckingInternetConnection = true;
    StepFrames(2);
    EXPECT_EQ(watcher->dialogsShown, offline ? 1 : 0);
    if (!offline) {
      // Three full intervals, so a dialog wrongly shown online would have had several chances to
      // appear.
      AdvanceGameSeconds(30.0f);
      EXPECT_EQ(watcher->dialogsShown, 0);
      continue;
    }
    // OK opens the settings screen; the next dialog waits for the interval.
    ASSERT_TRUE(android_services::AndroidServices::Get().PressDialogButton());
    StepFrames(2);
    EXPECT_FALSE(watcher->DialogueIsOpened);
    // Nine seconds stay inside the ten-second interval; the 1.5 added next make 10.5 and bring the
    // second dialog.
    AdvanceGameSeconds(9.0f);
    EXPECT_EQ(watcher->dialogsShown, 1);
    AdvanceGameSeconds(1.5f);
    EXPECT_EQ(watcher->dialogsShown, 2);
  }
}

TEST_F(StartUpTest, TheStartUpBarStandsAtAThirdAtSixSecondsAndIsFullAboutASecondLater) {
  GameObject* go = GameObject::Create("Loading");
  auto* loading = go->AddComponent<LoadingScript>();
  loading->LoadingText = go->AddComponent<Text>();
  GameObject* bar = GameObject::Create("Bar");
  loading->LoadingFillImage = bar->AddComponent<Image>();
  // Attached before Start so that the sequence has this bar to drive from its first frame.
  plugins->loadingScript = loading;
  Start();
  StepFrames(1);
  EXPECT_EQ(loading->text(), "Getting Things Ready...");
  To(5.2f);
  EXPECT_EQ(loading->text(), "Gathering Configurations...");
  // Waits for the state itself instead of a fixed second, so the short advances below are measured
  // from the moment the sequence finished.
  ASSERT_TRUE(Until([&] { return plugins->AllSDKInitialized == IP::Successfull; }, 7.0f));
  EXPECT_NEAR(loading->fill(), 0.3f, 0.02f);
  EXPECT_EQ(loading->text(), "Gathering Configurations...");
  // The completion step waits a second of real time for the bar.
  EXPECT_FALSE(sdk->StartCheckingInternetConnection);
  AdvanceGameSeconds(0.6f);
  EXPECT_LT(loading->fill(), 1.0f);
  EXPECT_EQ(loading->text(), "Going Through...");
  // Now 0.75 seconds after the finish: the bar is full, but the one-second wait is still running,
  // so the connection watcher is not yet switched on.
  AdvanceGameSeconds(0.15f);
  EXPECT_FLOAT_EQ(loading->fill(), 1.0f);
  EXPECT_FALSE(sdk->StartCheckingInternetConnection);
  // Brings the total to 1.05 seconds, just past the wait.
  AdvanceGameSeconds(0.3f);
  EXPECT_TRUE(sdk->StartCheckingInternetConnection);
}

TEST_F(StartUpTest, TheRateButtonMarksTheGameRatedAndOpensTheStore) {
  RateUSHandler* rate = GameObject::Create("Rate")->AddComponent<RateUSHandler>();
  rate->OnBtnRateUsClick();
  EXPECT_EQ(PlayerPrefs::GetInt("GameIsRated"), 1);
  EXPECT_EQ(Application::openedUrls().back(), links::kRateUs);
  StepFrames(1);  // the low-memory script subscribes when it starts
  Application::SimulateLowMemory();
  // One low-memory signal must lead to exactly one optimisation, so a script that subscribed twice
  // would fail here.
  EXPECT_EQ(GameObject::Find("DrovaneMediation")->GetComponent<LowMemoryScript>()->optimizations,
            1);
}

}  // namespace
