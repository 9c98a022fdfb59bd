#pragma once
// The mediation package's banner vocabulary: which banners a screen wants, and where.

enum class BannerType { NONE = 0, SimpleBanner = 1, SqaureBanner = 2, Both = 3 };
enum class BannerPosition { TopCenter = 0, BottomCenter = 1 };
