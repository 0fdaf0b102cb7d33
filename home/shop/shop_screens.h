#pragma once
// The shop and social screens as built in code: the shop tab, the offer
// popups, the cross-promotion and rate popups, the left column with its
// invitation and wheel popups, the settings page and its profile popup, and
// the profile-picture shop.
#include <string>

#include "engine/object.h"
#include "engine/label.h"
#include "engine/world.h"
#include "home/widgets/heart_counter.h"

namespace home {

// ---- shop_screens.cpp ------------------------------------------------------
// The shop tab on `tab` (the object "ShopPanel", which the grant finds by
// name): header and the twelve packs of the shop; the test panel only with
// `testPanel` (a developer start).
engine::Object& BuildShopTab(engine::World& world, engine::Object& tab, bool testPanel = false);
// An offer popup selling catalogue entry `index`; `title` heads it.
// `leaveToDecor` as OfferPanel.LeaveToDecor.
[[nodiscard]] engine::Template MakeOfferPopup(int index, std::string title, bool leaveToDecor = false,
                                              std::string name = "OfferPanel");
// The game-over offer of a level (entry 13): its close button is
// OfferPanel.GameOverPackClose; `gameOverPanel` follows when it is declined
// with `leaveToDecor` false.
[[nodiscard]] engine::Template MakeGameOverOffer(bool leaveToDecor, engine::Template gameOverPanel);
// The first pack (entry 12) and the three row packs (entries 14, 15, 16).
[[nodiscard]] engine::Template MakeInitPackOffer();
[[nodiscard]] engine::Template MakeRowPackOffer(int which);
// The row-pack offer the finish panel of a level opens, titled for a won level.
[[nodiscard]] engine::Template MakeLevelRowPackOffer(int which);
[[nodiscard]] engine::Template MakeAdvertisementPopup();
// The gem offer the room upgrade panel opens when gems are short (the first
// row pack); its close goes on to the level-start panel.
[[nodiscard]] engine::Template MakeGemOffer();

// ---- social_screens.cpp ----------------------------------------------------
[[nodiscard]] engine::Template MakeRatePanel();
[[nodiscard]] engine::Template MakeInvitePopup();
[[nodiscard]] engine::Template MakeWheelPopup();
// The left column under `parent` (on the home screen `mainPanel`); `inviteBox` is the
// invitation box panel (may be null).
engine::Object& BuildLeftColumn(engine::World& world, engine::Object& parent, engine::Object& mainPanel,
                                engine::Object* inviteBox);

// ---- profile_screens.cpp ---------------------------------------------------
// The settings page (and, through Setting.Open, its profile popup) under `parent`.
[[nodiscard]] engine::Template MakeSettingPanel();
engine::Object& BuildSettingsPage(engine::World& world, engine::Object& parent);
// The profile-picture shop on the tab object `tab`.
engine::Object& BuildProfShopTab(engine::World& world, engine::Object& tab);

// ---- shared by the three -----------------------------------------------------
// A full-screen popup root: sorts above the screen, a backdrop that takes
// every touch and fades in when opened.
void PopupRoot(engine::Object& root);
// A card with a frame and a title ribbon; returns the card.
engine::Object& PopupCard(engine::World& world, engine::Object& root, engine::Vec2 size, const std::string& title);
// The coin, gem and heart counters of a shop tab's header, in a row at height `y`.
void HeaderCounters(engine::World& world, engine::Object& parent, float y, engine::Handle<engine::Label>& coin,
                    engine::Handle<engine::Label>& gem, HeartCounter& hearts);

}  // namespace home
