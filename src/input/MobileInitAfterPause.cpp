/*
 * Switches the touch canvas off and on by message, using a record made at start of whether it was
 * visible then.
 */
#include "input/MobileInitAfterPause.hpp"

MobileInitAfterPause::MobileInitAfterPause() {
    registerMessage("ActivateMobileInput", &MobileInitAfterPause::ActivateMobileInput);
    registerMessage("DeactivateMobileInput", &MobileInitAfterPause::DeactivateMobileInput);
}

void MobileInitAfterPause::describe(skid::Fields& f) {
    f("MobileInputCanvas", MobileInputCanvas)("b_MobileInputActivated", b_MobileInputActivated);
}

void MobileInitAfterPause::onStart() {
    // Taken once, before any pause. DeactivateMobileInput leaves it alone, so ActivateMobileInput
    // gives the same answer after every pause.
    b_MobileInputActivated = MobileInputCanvas && MobileInputCanvas->activeInHierarchy();
}

void MobileInitAfterPause::ActivateMobileInput() {
    if (MobileInputCanvas && b_MobileInputActivated)
        MobileInputCanvas->setActive(true);
}

void MobileInitAfterPause::DeactivateMobileInput() {
    if (MobileInputCanvas)
        MobileInputCanvas->setActive(false);
}
