#pragma once

#include <QString>

// The type word of an address level brought to the short form of the type lists
// (src/model/AddressTypes). Kinds are the levels 0 to 10 of ПоляАдреса; kind 0, the region,
// has no list and comes back unchanged.
//
// A text of one word gets the kind's default type («12», kind 7 → «12 д»); for kinds 0 to 6
// the last three, the last two, then the last word are looked up (for 7 to 10 the last word
// alone), and the words found are replaced by the short form («Заречный Поселок городского
// типа», kind 2 → «Заречный пгт»); a type that is not found stays and the default follows it
// («Ленина улл» → «Ленина улл ул»). A text of blanks comes back as it was.

// The refusal of the writers and checks of the address dialog.
inline const QString ОтказАдреса = QStringLiteral("Error!");

// Over ТипыАдреса. A missing or unrecognised type is asked about through the prompter;
// the answer No gives ОтказАдреса.
QString ПроверитьТипАдресаСпросить(const QString& текст, int вид);

// Over ТипыАдресаНовые; takes the default type without asking. Its one caller passes no
// field, so no protocol warning is written.
QString ПроверитьТипАдресаПротокол(const QString& текст, int вид);

// The question of a missing (or, with `некорректный`, unrecognised) type of a kind:
// «Не заполнен тип адресного элемента "Улица". "Да" - сохранить значение по умолчанию "ул",
// "Нет" - отменить сохранение.»
QString ВопросТипаАдреса(int вид, const QString& типПоУмолчанию, bool некорректный);

// Asks a Yes/No question with the question icon; true for Yes.
bool СпроситьДаНет(const QString& вопрос);
