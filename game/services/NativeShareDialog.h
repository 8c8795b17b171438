#pragma once
// NativeShareDialog: the invitation through the system share sheet (the map's invite button and the
// friends' strips call it).

// Responsibility: sends the game's invitation text to the share sheet.
class NativeShareDialog {
public:
    // One share: the invitation text (with the game's page), its title and subject.
    static void InviteFriends();
};
