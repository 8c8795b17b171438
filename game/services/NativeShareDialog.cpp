/*
 * Passes the invitation's text, title and subject to the sharer that ShareRegistry returns, and
 * reports no result to the caller.
 */
#include "game/services/NativeShareDialog.h"

#include <string>

#include "game/foundation/Constans.h"
#include "platform/share/ShareRegistry.h"

void NativeShareDialog::InviteFriends()
{
    platform::share::ShareRegistry::Get().Share(Constans::shareDialogText(), std::string(Constans::shareDialogTitle),
                                               std::string(Constans::shareDialogSubject));
}
