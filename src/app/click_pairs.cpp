/*
 * Tells a double click from a click by keeping each button's first click of a pair and matching
 * the next press against it.
 */
#include "app/click_pairs.h"

ClickMeaning PairClick(ClickPairs& pairs, ClickButton button, int32_t count, const ClickTarget& target)
{
    std::optional<OpenClick>& open = button == ClickButton::Left ? pairs.left : pairs.right;
    if (count > 1 && open && open->count + 1 == count && open->target == target) {
        open.reset();
        return ClickMeaning::DoubleClick;
    }
    open = OpenClick{count, target};
    return ClickMeaning::Click;
}
