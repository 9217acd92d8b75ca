// The daily-reward screen: the home scene dimmed, a card with the title and the coins, a
// column of day rows (label, coins, a green tick once claimed), the coins of the next
// claim, the claim button with the time left under it, free coins for a video, and close.
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_layout_group.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/views/daily_reward_item_controller.h"
#include "game/views/daily_reward_view_controller.h"
#include "game/views/view_style.h"
#include "game/views/view_templates.h"

namespace Brisvane {

namespace {

using namespace ViewStyle;
using engine::Vec2;

// The row's template lives, inactive, inside the screen, which outlives every scene.
DailyRewardItemController& BuildDailyRewardRowTemplate(engine::GameObject& root) {
  // Parented to the screen's root and not to the list panel, so the panel's layout group has only
  // the real rows to arrange.
  engine::GameObject* row = engine::CreateGameObject("DailyRewardItem", &root.transform());
  // Switched off before anything is added, so the template itself never appears as a row; OnShow
  // activates the copies.
  row->SetActive(false);
  auto& rect = row->AddComponent<engine::UIRect>();
  // As wide as the list panel, which is also 760.
  rect.sizeDelta = Vec2(760.f, 96.f);
  auto& item = row->AddComponent<DailyRewardItemController>();
  Picture(rect, "@flat:30", engine::Color(1.f, 1.f, 1.f, 0.1f));
  engine::UIText& day = Label(*row, "rewardDayTxt", "DAY 1", 50.f, Vec2(0.f, 0.5f),
                              Vec2(150.f, 0.f), Vec2(240.f, 90.f));
  // The item's Refs point at the template's own children. OnSetup on a copy writes through them,
  // so the list relies on Instantiate pointing them at the copy's children instead.
  item.rewardDayTxt = &day;
  Label(*row, "Icon", kIconCoin, 46.f, Vec2(0.5f), Vec2(40.f, 0.f), Vec2(70.f, 90.f), kGold);
  engine::UIText& coins =
      Label(*row, "rewardedCoinTxt", "0", 54.f, Vec2(0.5f), Vec2(190.f, 0.f), Vec2(220.f, 90.f));
  // Starts the number at a fixed distance from the coin icon, however many digits it has.
  coins.alignment = engine::HorizontalAlignment::Left;
  item.rewardedCoinTxt = &coins;
  auto& claimed = Rect(*row, "claimedPanel", Vec2(1.f, 0.5f), Vec2(-60.f, 0.f), Vec2(72.f));
  Picture(claimed, "@circle", kGreen);
  Label(claimed, kIconCheck, 44.f);
  // The whole object is kept, not just its picture, so switching it hides the disc and the tick
  // together. It is built active; HandleClaimedPanel sets the real state.
  item.claimedPanel = &claimed.gameObject();
  return item;
}

}  // namespace

// Puts the controller on root, builds the card beneath it and hands the controller the widgets it
// updates. The rows are not made here: only their template is, and the controller copies it once
// it can ask the manager for the days.
BaseViewController& BuildDailyRewardViewTemplate(engine::GameObject& root) {
  auto& view = root.AddComponent<DailyRewardViewController>();
  view.canvasGroup = &root.AddComponent<engine::UIGroup>();
  Backdrop(root, "Shade", kShade);

  auto& card = Rect(root, "Card", Vec2(0.5f), Vec2(0.f, 40.f), Vec2(900.f, 1600.f));
  Picture(card, "@flat:56", kPanel, true);
  engine::UIText& title =
      Label(card.gameObject(), "Title", std::string(kIconGift) + "  DAILY REWARD", 84.f,
            Vec2(0.5f, 1.f), Vec2(0.f, -90.f), Vec2(840.f, 120.f), kGold);
  title.outline = true;
  title.outlineColor = engine::Color(0.45f, 0.22f, 0.f, 1.f);

  // Anchored to the card's top right corner, since a single value sets both coordinates: (1, 1),
  // moved 10 in from each edge.
  auto& close = Rect(card.gameObject(), "CloseButton", Vec2(1.f), Vec2(-10.f, -10.f), Vec2(120.f));
  Button(close, kRed).onClick.AddListener(&view, &DailyRewardViewController::OnClickCloseButton);
  Label(close, kIconClose, 60.f);

  auto& coins =
      Rect(card.gameObject(), "CoinPanel", Vec2(0.5f, 1.f), Vec2(0.f, -200.f), Vec2(330.f, 90.f));
  Picture(coins, "@flat:40", engine::Color(0.f, 0.f, 0.f, 0.3f));
  Label(coins.gameObject(), "Icon", kIconCoin, 50.f, Vec2(0.f, 0.5f), Vec2(60.f, 0.f),
        Vec2(80.f, 90.f), kGold);
  view.totalCoinsText = &Label(coins.gameObject(), "totalCoinsText", "0", 54.f, Vec2(0.f, 0.5f),
                               Vec2(200.f, 0.f), Vec2(220.f, 90.f));

  auto& items = Rect(card.gameObject(), "dailyrewardItemsPanelTrans", Vec2(0.5f, 1.f),
                     Vec2(0.f, -270.f), Vec2(760.f, 900.f), Vec2(0.5f, 1.f));
  // Places the rows as they are added, so the controller sets no positions. At the template's row
  // height of 96 with 10 between, eight rows take 8 * 96 + 7 * 10 = 838 of the panel's 900; nine
  // would need 944.
  auto& layout = items.gameObject().AddComponent<engine::UILayoutGroup>();
  layout.spacing = 10.f;
  layout.controlChildSize = true;
  view.dailyrewardItemsPanelTrans = &items;

  auto& next =
      Rect(card.gameObject(), "NextReward", Vec2(0.5f, 0.f), Vec2(0.f, 470.f), Vec2(760.f, 90.f));
  // This caption is fixed; only the amount beside it is bound to the controller and changes after
  // a claim.
  Label(next.gameObject(), "Caption", "TODAY", 46.f, Vec2(0.5f), Vec2(-170.f, 0.f),
        Vec2(260.f, 90.f), engine::Color(1.f, 1.f, 1.f, 0.75f));
  Label(next.gameObject(), "Icon", kIconCoin, 58.f, Vec2(0.5f), Vec2(20.f, 0.f), Vec2(80.f, 90.f),
        kGold);
  engine::UIText& reward = Label(next.gameObject(), "rewardCoinText", "0", 70.f, Vec2(0.5f),
                                 Vec2(190.f, 0.f), Vec2(240.f, 90.f));
  reward.alignment = engine::HorizontalAlignment::Left;
  view.rewardCoinText = &reward;

  // Claim and free coins sit at -200 and 200 and are 380 wide, which leaves 20 between them.
  auto& claim = Rect(card.gameObject(), "claimButton", Vec2(0.5f, 0.f), Vec2(-200.f, 300.f),
                     Vec2(380.f, 160.f));
  engine::UIButton& claimButton = Button(claim, kGreen);
  claimButton.onClick.AddListener(&view, &DailyRewardViewController::OnClickClaimButton);
  // Kept because Update locks and unlocks the button as the waiting time runs.
  view.claimButton = &claimButton;
  Label(claim, "CLAIM", 70.f).outline = true;
  auto& free = Rect(card.gameObject(), "freeCoinsButton", Vec2(0.5f, 0.f), Vec2(200.f, 300.f),
                    Vec2(380.f, 160.f));
  engine::UIButton& freeButton = Button(free, kBlue);
  freeButton.onClick.AddListener(&view, &DailyRewardViewController::OnClickFreeCoinsButton);
  view.freeCoinsButton = &freeButton;
  Label(free, std::string(kIconVideo) + "  FREE", 64.f).outline = true;
  // Shares the claim button's x and width, so it stays centred under it. It starts empty: Update
  // writes the time while there is a wait and hides the label when the wait is over.
  view.nextRewardTimeText = &Label(card.gameObject(), "nextRewardTimeText", "", 54.f,
                                   Vec2(0.5f, 0.f), Vec2(-200.f, 170.f), Vec2(380.f, 80.f), kGold);

  // Stored as the source for copies; without it OnShow builds no rows.
  view.dailyRewardItemControllerPrefab = &BuildDailyRewardRowTemplate(root);
  return view;
}

}  // namespace Brisvane
