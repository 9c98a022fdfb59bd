#pragma once
// The mediation package's shared vocabulary: ad states, service start states, banner choices,
// interstitial paths, analytics tags and how a level ended. Values are fixed: they are logged
// and compared as numbers.

enum class AdCallBack { None = 0, Loaded = 1, Failed = 2, TimeOut = 3 };
enum class InitializationProcess { None = 0, InProgress = 1, Successfull = 2, Failed = 3 };
enum class BannerType { NONE = 0, SimpleBanner = 1, SqaureBanner = 2, Both = 3 };
enum class BannerPosition { TopCenter = 0, BottomCenter = 1 };
enum class BannerSize { Adaptive = 0, Simple_320x50 = 1 };
enum class InterstitialType { Admob = 0, Mediation = 1 };
enum class AdsType { Admob = 0, Mediation = 1 };
enum class AdsCall { ShowCall = 0, Impression = 1 };
enum class AdFormat {
  AppOpen = 0,
  Banner = 1,
  SqaureBanner = 2,
  Interstitial = 3,
  Rewarded = 4,
  NativeAd = 5
};
enum class AdToRequest {
  AppOpen = 0,
  Banner = 1,
  SqaureBanner = 2,
  AdmobIntersitial = 3,
  MaxIntersitial = 4,
  MaxRewardedVideo = 5,
  AdmobRewardedVideo = 6
};
enum class PluginsInUse { Max = 0, Admob = 1, GA = 2, Adjust = 3, Firebase = 4, GDPR = 5 };
enum class MissionOverValue { Win = 0, lose = 1, leave = 2 };
enum class TypeCode { BooleanValue = 0, DoubleValue = 1, LongValue = 2 };

// Member names as the package's log lines print them.
inline const char* ToString(AdCallBack v) {
  switch (v) {
    case AdCallBack::None:
      return "None";
    case AdCallBack::Loaded:
      return "Loaded";
    case AdCallBack::Failed:
      return "Failed";
    case AdCallBack::TimeOut:
      return "TimeOut";
  }
  return "None";
}
inline const char* ToString(BannerPosition v) {
  return v == BannerPosition::TopCenter ? "TopCenter" : "BottomCenter";
}
inline const char* ToString(MissionOverValue v) {
  switch (v) {
    case MissionOverValue::Win:
      return "Win";
    case MissionOverValue::lose:
      return "lose";
    case MissionOverValue::leave:
      return "leave";
  }
  return "leave";
}
