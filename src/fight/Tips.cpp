/*
 * Builds the texts of the newcomer tips and decides whether one may appear now. Each offer goes
 * through OfferTip, which checks the switches and the turn, takes the wording from DescribeTip,
 * and records the tip's name once the view reports it as shown. The preferences inside Game are
 * the shared state: StopTips clears the same TipsOn that OfferTip reads first.
 */
#include "fight/Tips.h"

#include "core/EpisodeStory.h"
#include "core/Preferences.h"
#include "protocol/Protocol.h"

namespace tv {

namespace {

bool playersTurn(const Game& g) {
  const Long n = g.CurrentFighter;
  // Fighters count from 1, and the range test must stay ahead of F(n): with FighterCount 4, the
  // numbers 0 and 5 give false without a lookup.
  return g.FightActive && n >= 1 && n <= g.FighterCount && isTrue(g.F(n).Human);
}

}  // namespace

Tip DescribeTip(const Game& g, TipKind kind) {
  switch (kind) {
    case TipKind::FightStart: {
      // OfferTip lets this kind through only on a human's turn, so the fallback wording serves
      // direct callers of DescribeTip.
      const std::string name = playersTurn(g) ? DisplayName(g, g.CurrentFighter) : "ваш боец";
      return {kind, "start", "Ваш ход",
              "Сейчас ходит " + name +
                  " — ваш боец. Кольцо у ног бойца — цвет его стороны: синее у ваших, красное "
                  "у противников; зубец на кольце показывает, куда боец смотрит, а светлое "
                  "кольцо отмечает того, чей ход.\n\n"
                  "Зелёные лампочки над панелью — очки действия (ОД) на этот ход: шаги, "
                  "повороты и удары тратят их. Ход кончается, когда очки израсходованы, или по "
                  "кнопке «Конец хода» (клавиша Z)."};
    }
    case TipKind::FirstMove:
      return {kind, "move", "Ходьба",
              "В режиме ходьбы (клавиша W) цифра на клетке под указателем — цена перехода в "
              "ОД; клетки, до которых хватает очков, подсвечены.\n\n"
              "Повороты тоже стоят очков: шаг назад или в сторону дороже шага вперёд. Правая "
              "кнопка мыши переключает режимы: ходьба, осмотр (Q), удар."};
    case TipKind::FirstStrike:
      return {kind, "strike", "Удары",
              "Клавиши 1–5 выбирают удар: 1 — кулак, 2 — ладонь, 3 — толчок, 4 — действие "
              "этой площадки, 5 — нога. Повторное нажатие 1 меняет скорость удара кулаком: от "
              "молниеносного (1 ОД, слабый) до размашистого (8 ОД, самый сильный).\n\n"
              "Цена удара — на панели, рядом значок цели: «проучить» или «повредить» (щелчок по "
              "нему меняет цель). Бить можно только соседа, и приём, которого он ещё не видел, "
              "застанет его врасплох."};
    case TipKind::RefusedBlow:
      return {kind, "refused", "Удар не вышел",
              "Причина написана в протоколе слева внизу. Бить можно только соседа; если он "
              "стоит не перед вами, сначала придётся повернуться, и поворот прибавится к цене "
              "удара.\n\n"
              "Наведите указатель на противника в режиме удара — подсказка скажет заранее, "
              "получится ли удар."};
    case TipKind::Surprise:
      return {kind, "surprise", "Врасплох",
              "Противник не ожидал такого удара — поэтому удар прошёл так хорошо.\n\n"
              "Приём, которого противник ещё не видел (молниеносный кулак, ладонь, толчок или "
              "нога), застаёт его врасплох, как и удар со спины. Второй раз тот же приём он уже "
              "ждёт."};
    case TipKind::Fall:
      return {kind, "fall", "Боец упал",
              "Когда боеспособность бойца опускается до предела его терпения, он ложится и "
              "больше не встаёт в этом бою. Побеждает команда, чьи бойцы остались на ногах.\n\n"
              "Свою боеспособность узнаете в режиме осмотра (Q), щёлкнув по своему бойцу."};
    case TipKind::LightAllowed:
      return {kind, "light", "Можно выключить свет",
              "Ромео нарушил правила! Теперь выключить свет и скрыться — это победа.\n\n"
              "Выберите действие 4 («Туши свет») и щёлкните по панели: на это нужно 6 ОД."};
  }
  // The switch handles every TipKind and has no default, so only a value outside the enumeration
  // gets here.
  return {kind, "", "", ""};
}

void OfferTip(Game& g, TipKind kind) {
  Preferences& p = g.preferences;
  if (!g.TipsWanted || !p.TipsOn || !g.LiveOutput) return;
  // The fall and the enemy's fall are told whoever's turn it is; every other tip is about what
  // the player is doing.
  if (kind != TipKind::Fall && !playersTurn(g)) return;
  const Tip tip = DescribeTip(g, kind);
  // The key is the name, not the title or text: rewording a tip keeps it seen, while changing its
  // name would show it again.
  if (Contains(p.TipsShown, tip.name)) return;
  // A refused tip stays unrecorded, so a later offer can still show it.
  if (!g.view().ShowTip(tip.title, tip.text)) return;
  p.TipsShown.push_back(tip.name);
  g.view().PreferencesChanged();
}

// TipsShown is left alone, so tips already seen would stay seen if TipsOn were set again.
void StopTips(Game& g) {
  g.preferences.TipsOn = false;
  g.view().PreferencesChanged();
}

void OfferTurnStartTips(Game& g) {
  OfferTip(g, TipKind::FightStart);
  const StoryRow breaker = StoryOf(g.Episode).lightBeatsRuleBreaker;
  // The row serves as a fighter number, so the count is compared before F is called: row 3 in a
  // fight of two stops here.
  if (breaker && g.FighterCount >= breaker.row && isTrue(g.F(breaker.row).RuleBreaker)) {
    OfferTip(g, TipKind::LightAllowed);
  }
}

}  // namespace tv
