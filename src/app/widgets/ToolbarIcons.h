#pragma once

#include <QIcon>
#include <QString>

// The pictures of the toolbar buttons (the main window's, the sub-document editor's).
// A freedesktop icon name ("document-save") is asked of the desktop's icon theme first; without
// it the copy shipped with the program stands in, so that no theme is required. A name that
// begins with "tessera-" is one of the program's own pictures of its own commands (the XML
// export, signing, the ZIP package...), the same on every desktop. An unknown name gives a null
// icon.
QIcon КартинкаКнопки(const QString& имя);

// The program's own picture of the schema generation with its code written over it ("08"),
// the picture of the version button.
QIcon КартинкаВерсии(const QString& код);
