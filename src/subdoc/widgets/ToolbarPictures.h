#pragma once

#include <QIcon>

// The pictures of the sub-document editor's drop-down buttons, by their number in the
// toolbar's image list: 44 a person (the first kind of every drop-down, and the picture every
// such button starts with), 45 an organisation, 46 a public authority, 47 a foreign
// organisation. Drawn, so that every theme shows them alike; another number gives no icon.
QIcon КартинкаПанели(int number);
