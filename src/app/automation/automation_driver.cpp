/*
 * Turns due script actions into engine input, settings, ad answers, clock changes and UI calls
 * before a frame, and writes the requested snapshots after it. BeforeFrame applies script actions
 * until none is due and only then runs the bot, so the script's input goes in first. A snapshot
 * action just queues its label, and AfterFrame empties that queue, so the trace shows what the
 * frame left behind. The game's clock must have been asked for through Clock before a clock action
 * can take effect. A press or typed text that finds no usable target is reported with its script
 * line, and the run goes on.
 */
#include "app/automation/automation_driver.h"

#include <string>
#include <utility>

#include "app/automation/audio_recorder.h"
#include "app/automation/automation_clock.h"
#include "app/automation/trace_writer.h"
#include "app/autoplay/autoplay_bot.h"
#include "app/command_line.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/math.h"
#include "engine/time.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_input_field.h"
#include "platform/localads/local_ad_network.h"
#include "platform/log.h"
#include "platform/platform.h"

namespace app {

// An empty path means no script, which differs from a script without actions. The file is loaded
// while the arguments are evaluated, so a ScriptError is thrown before the trace writer is
// created.
AutomationDriver::AutomationDriver(const Options& options, platform::IAudio& audio)
    : AutomationDriver(options.scriptPath.empty() ? std::nullopt
                                                  : std::optional<AutomationScript>(
                                                        AutomationScript::Load(options.scriptPath)),
                       options.tracePath, options.autoplay, audio) {}

AutomationDriver::AutomationDriver(std::optional<AutomationScript> script,
                                   const std::string& tracePath, bool autoplay,
                                   platform::IAudio& audio)
    : script_(std::move(script)), audio_(audio) {
  // The recorder comes first because the trace writer is given a raw pointer to it. The members
  // are declared in the same order, so on destruction the writer goes before the recorder it
  // points to.
  if (!tracePath.empty()) {
    recorder_ = std::make_unique<AudioRecorder>(audio_);
    trace_ = std::make_unique<TraceWriter>(tracePath, recorder_.get());
  }
  if (autoplay) bot_ = std::make_unique<AutoplayBot>();
  if (script_ && !trace_) {
    for (const ScriptAction& a : script_->actions()) {
      if (a.kind != ScriptAction::Kind::Snapshot) continue;
      platform::LogWarning("script line " + std::to_string(a.line) +
                           " asks for a snapshot, but no --trace file is given to write it to");
      // One warning covers the whole script, so the search ends at the first snapshot.
      break;
    }
  }
}

// Defined here because the unique_ptr members need their types complete to delete them, and the
// header only declares those types.
AutomationDriver::~AutomationDriver() = default;

std::unique_ptr<AutomationDriver> AutomationDriver::Open(const CommandLine& cl,
                                                         platform::IAudio& audio,
                                                         std::string& error) {
  // A null result has two meanings, told apart by this string: still empty when no automation was
  // asked for, filled when the script or trace failed. Callers must look at it before treating
  // null as a normal run.
  error.clear();
  if (cl.script.empty() && cl.trace.empty() && !cl.autoplay) return nullptr;
  try {
    return std::make_unique<AutomationDriver>(Options{cl.script, cl.trace, cl.autoplay}, audio);
  } catch (const ScriptError& e) {
    error = e.what();
  } catch (const TraceError& e) {
    error = e.what();
  }
  return nullptr;
}

std::string AutomationDriver::Finish() { return trace_ ? trace_->Finish() : std::string(); }

platform::IAudio& AutomationDriver::Audio() {
  return recorder_ ? static_cast<platform::IAudio&>(*recorder_) : audio_;
}

platform::IClock& AutomationDriver::Clock(const platform::IClock& device) {
  // The clock is made once. Later calls return the same object and ignore their argument, so a
  // time the script has set is not lost.
  if (!clock_) {
    // The clock may be read before the engine exists, so game time counts as 0 until then.
    clock_ = std::make_unique<AutomationClock>(
        device, [] { return engine::Engine::Exists() ? engine::Time::SinceStart() : 0.0; });
  }
  return *clock_;
}

void AutomationDriver::BeforeFrame(double hostTime) {
  // The count starts at -1, so the first frame becomes 0. Together with the host time it is kept
  // for the trace lines written during and after this frame.
  ++frame_;
  frameTime_ = hostTime;
  if (script_) {
    // Several actions can fall due at once, for example when a slow frame jumps past their times;
    // all are applied now, in script order, rather than one per frame.
    ScriptAction action;
    while (script_->NextDue(hostTime, action)) Apply(action);
  }
  if (bot_) bot_->BeforeFrame();
}

void AutomationDriver::AfterFrame() {
  if (pendingSnapshots_.empty()) return;
  for (const std::string& label : pendingSnapshots_) {
    // The time and number are still those BeforeFrame stored for this frame. Without a trace the
    // label is simply dropped, and the queue is cleared either way.
    if (trace_) trace_->Write(label, frameTime_, frame_);
  }
  pendingSnapshots_.clear();
}

void AutomationDriver::QueueAdAnswer(const ScriptAction& a) {
  // The cast gives null both when there is no ad service and when it is of another type, so one
  // check covers both.
  auto* network = dynamic_cast<platform::LocalAdNetwork*>(platform::Get().ads);
  if (network == nullptr) {
    platform::LogWarning("script line " + std::to_string(a.line) +
                         ": the ads are not the local ad network; the ad answer is skipped");
    return;
  }
  using Answer = platform::LocalAdNetwork::ScriptedAnswer;
  // The parser lets through only three words, so whatever is neither "failed" nor "skipped" is
  // "completed".
  network->QueueAnswer(a.key == "failed"    ? Answer::Failed
                       : a.key == "skipped" ? Answer::Skipped
                                            : Answer::Completed);
}

namespace {

// The first object of that name, active, with a button, below `object` (itself included).
engine::UIButton* FindActiveButton(engine::GameObject& object, const std::string& name) {
  // An inactive object ends the search of its whole subtree.
  if (!object.activeInHierarchy()) return nullptr;
  if (object.name() == name) {
    // An object with the right name but no button does not end the search; its children are still
    // looked at.
    if (auto* button = object.GetComponent<engine::UIButton>()) return button;
  }
  // Depth first: a parent wins over its descendants, and an earlier child's whole subtree over a
  // later sibling.
  for (int i = 0; i < object.childCount(); ++i) {
    if (engine::UIButton* button = FindActiveButton(object.child(i), name)) return button;
  }
  return nullptr;
}

// The same search as FindActiveButton, with the same precedence among equal names, for input
// fields.
engine::UIInputField* FindActiveInput(engine::GameObject& object, const std::string& name) {
  if (!object.activeInHierarchy()) return nullptr;
  if (object.name() == name) {
    if (auto* field = object.GetComponent<engine::UIInputField>()) return field;
  }
  for (int i = 0; i < object.childCount(); ++i) {
    if (engine::UIInputField* field = FindActiveInput(object.child(i), name)) return field;
  }
  return nullptr;
}

}  // namespace

void AutomationDriver::Type(const ScriptAction& a) {
  engine::UIInputField* field = nullptr;
  // The first canvas with a match decides. If that field is not interactable, the action fails
  // even when a later canvas holds a usable field of the same name.
  for (engine::UICanvas* canvas : engine::UICanvas::All()) {
    if ((field = FindActiveInput(canvas->gameObject(), a.key)) != nullptr) break;
  }
  if (field != nullptr && field->IsInteractable()) {
    field->SetText(a.stringValue);
    return;
  }
  const std::string error =
      "script line " + std::to_string(a.line) +
      (field == nullptr ? ": no active input field \"" + a.key + "\""
                        : ": the input field \"" + a.key + "\" is not interactable");
  platform::LogWarning(error);
  // Written at once instead of queued, so the error line comes before the snapshots of the same
  // frame.
  if (trace_) trace_->WriteError(error, frameTime_, frame_);
}

void AutomationDriver::Press(const ScriptAction& a) {
  engine::UIButton* button = nullptr;
  // As in Type, the first match is final, whether or not it can be clicked.
  for (engine::UICanvas* canvas : engine::UICanvas::All()) {
    if ((button = FindActiveButton(canvas->gameObject(), a.key)) != nullptr) break;
  }
  std::string error;
  if (button == nullptr)
    error = "script line " + std::to_string(a.line) + ": no active button \"" + a.key + "\"";
  else if (!button->IsInteractable())
    error = "script line " + std::to_string(a.line) + ": the button \"" + a.key +
            "\" is not interactable";
  else
    button->Click();
  // An empty message means the click was made.
  if (error.empty()) return;
  platform::LogWarning(error);
  if (trace_) trace_->WriteError(error, frameTime_, frame_);
}

void AutomationDriver::Apply(const ScriptAction& a) {
  // Every kind but Pointer returns from inside this switch; only Pointer breaks out of it and
  // reaches the code below. A new kind must return too, or it would be fed to the engine as a
  // touch.
  switch (a.kind) {
    case ScriptAction::Kind::SettingInt:
      platform::Settings().SetInt(a.key, a.intValue);
      return;
    case ScriptAction::Kind::SettingString:
      platform::Settings().SetString(a.key, a.stringValue);
      return;
    case ScriptAction::Kind::Snapshot:
      pendingSnapshots_.push_back(a.key);
      return;
    case ScriptAction::Kind::Ad:
      QueueAdAnswer(a);
      return;
    case ScriptAction::Kind::Background:
      // As a phone does when the player leaves the app or comes back to it.
      if (engine::Engine::Exists()) engine::Engine::Current().SetApplicationPaused(a.background);
      // What the pause stored is written now, as the window does on a pause.
      if (a.background) platform::Settings().Save();
      return;
    case ScriptAction::Kind::Clock:
      // The clock exists only if the host asked for it through Clock; otherwise the game is not
      // reading a clock this driver can set.
      if (clock_) {
        clock_->Set(a.clock);
      } else {
        platform::LogWarning("script line " + std::to_string(a.line) +
                             ": the game's clock cannot be set in this run; skipped");
      }
      return;
    case ScriptAction::Kind::Press:
      Press(a);
      return;
    case ScriptAction::Kind::Type:
      Type(a);
      return;
    case ScriptAction::Kind::Screenshot:
      if (platform::Get().screenCapture == nullptr) {
        platform::LogWarning("script line " + std::to_string(a.line) +
                             ": this run has no screen capture; the screenshot is skipped");
        return;
      }
      // The callback holds its own copy of the file name, because the action belongs to the loop
      // in BeforeFrame and does not outlive it.
      platform::ScreenCapture().CaptureFrame(a.key, [file = a.key](bool ok) {
        if (!ok) platform::LogWarning("the script's screenshot " + file + " could not be written");
      });
      return;
    case ScriptAction::Kind::Swipe:
      return;  // the script hands out its pointer actions instead
    case ScriptAction::Kind::Pointer:
      break;
  }

  // Screen coordinates pass through unchanged; world ones are replaced below.
  engine::Vec2 screen{a.x, a.y};
  if (a.space == ScriptAction::Space::World) {
    // A point on the ground, seen through the camera the touch rays start from.
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) {
      platform::LogWarning("script line " + std::to_string(a.line) +
                           ": there is no main camera to see the world point through; "
                           "the pointer action is skipped");
      return;
    }
    // For a world action the second number is z, not height: [3, 5] is the ground point (3, 0, 5).
    const engine::Vec3 p = camera->WorldToScreenPoint({a.x, 0.f, a.y});
    // A depth of zero or less has no usable place on the screen, so feeding its x and y would
    // touch an arbitrary spot.
    if (p.z <= 0.f) {
      platform::LogWarning("script line " + std::to_string(a.line) +
                           ": the world point lies behind the camera; the pointer action is "
                           "skipped");
      return;
    }
    screen = {p.x, p.y};
  }
  switch (a.phase) {
    case ScriptAction::PointerPhase::Down:
      engine::Input::FeedPointerDown(screen);
      break;
    case ScriptAction::PointerPhase::Move:
      engine::Input::FeedPointerMove(screen);
      break;
    case ScriptAction::PointerPhase::Up:
      engine::Input::FeedPointerUp(screen);
      break;
  }
}

}  // namespace app
