/*
 * Compares cash with price strictly, so an exact amount is enough, and switches the message on or
 * off to match.
 */
#include "progression/ShortCashMessage.hpp"

bool ShortCashMessage::answer(skid::SceneObject* message, int cash, int price) {
    const bool shortOfCash = cash < price;
    if (message)
        message->setActive(shortOfCash);
    return shortOfCash;
}

skid::TimedSequence ShortCashMessage::hideLater(skid::Ref<skid::SceneObject> message) {
    co_await skid::seconds(kShowSeconds);
    if (message)
        message->setActive(false);
}
