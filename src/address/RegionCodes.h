#pragma once

#include <QString>

// The two-digit code of a region from the text of the region level. The text is matched,
// lower-cased, against a list of code and name-fragment pairs (one list for generations 2
// and 3, one for 4 and later); the first pair whose code equals the text, or whose fragment
// occurs in it, gives the code. An empty text or "-" asks whether to store "99"; a text
// that matches nothing asks whether to store "98"; No gives ОтказАдреса ("Error!").
QString RegionCod(const QString& текст, int версияXML);

// The number of pairs of the list of that generation (96 older, 91 newer).
int ЧислоПарРегионов(int версияXML);
