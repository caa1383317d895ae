// Qt's own dialogs (the colour and save dialogs, the error box) speak
// Japanese, as the window does. The dialogs and the error box load the
// language here when they first open, without the application object.
#pragma once

// Sets the Japanese locale and installs Qt's Japanese catalogue with our
// supplement to it; once for each Qt application object, which must exist.
void UseJapaneseDialogs();
