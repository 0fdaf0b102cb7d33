/*
 * Creates four objects under one common parent, each with a single component, and gives the
 * reminder component its Persian texts.
 */
#include "state/start_up_objects.h"

#include "state/ga_init.h"
#include "state/game_mode.h"
#include "state/heart_controller.h"
#include "state/notification_android_ios.h"

namespace state {

void CreateStartUpObjects(engine::World& world, engine::Object* parent) {
  // CreateShellObjects looks this object up by name to set its loss panels; after a rename here
  // alone, they would silently stay unset.
  world.CreateObject("GameMode", parent).AddComponent<GameMode>();
  world.CreateObject("HeartController", parent).AddComponent<HeartController>();

  auto& reminders = world.CreateObject("NotificationAndroidIOS", parent).AddComponent<NotificationAndroidIOS>();
  reminders.notificationTitle = "ولومبرا";
  // Assignment replaces whatever the list held, so these five messages are the full set after this
  // call.
  reminders.dailyMessages = {
      "قفسه‌ها منتظر تو هستند؛ یک مرحله‌ی تازه بازی کن!",
      "اتاقت هنوز کامل نشده. با هر برد یک جواهر دیگر می‌گیری.",
      "چند دقیقه وقت داری؟ چند کالا را مرتب کن و سکه جمع کن.",
      "جعبه‌ی جایزه‌ی ستاره‌ها با هر برد نزدیک‌تر می‌شود.",
      "یک مرحله‌ی کوتاه برای پایان روز؛ منتظرت هستیم.",
  };
  reminders.nextDayMessage = "ظهر بخیر! مرحله‌ی بعدی آماده است.";

  world.CreateObject("GAInit", parent).AddComponent<GAInit>();
}

}  // namespace state
