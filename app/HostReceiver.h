#pragma once
// The object the desktop host sends its messages to: it logs the launch string and, when
// asked to, hands control back to the host after a number of frames (the host's return path).

// Name and method the desktop host sends the launch string to.
inline constexpr const char* kHostReceiverObject = "AppUtil";
inline constexpr const char* kHostReceiverMethod = "ReceiveParameter";

// Creates the receiver in the scene being built; `returnAfterFrames` < 0: it never returns.
void BuildHostReceiver(int returnAfterFrames);
