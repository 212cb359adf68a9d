#pragma once
// A HUD text that is formatted again only when the value it shows changes, or when it is pointed at
// another text: the same words on the same frame as formatting every frame, without the cost.
#include <string>
#include <utility>

#include "platform/engine/Ref.hpp"
#include "platform/ui/Text.hpp"

template <class Value>
class HudReadout {
  public:
    // `value` must be all that `format` reads.
    template <class Format>
    void show(const skid::Ref<skid::Text>& text, const Value& value, Format&& format) {
        skid::Text* t = text.get();
        if (!t || (t == shownOn_.get() && shown_ == value))
            return;
        std::string words = std::forward<Format>(format)(value);
        if (t->text != words)
            t->text = std::move(words);
        shownOn_ = t;
        shown_ = value;
    }

  private:
    skid::Ref<skid::Text> shownOn_;  // empty until the first show: shown_ means nothing then
    Value shown_{};
};
