#pragma once

class PlanDescriptions;
class PlanDocument;
class ДокументODF;

// БумажнаяФорма: the paper form of a section instance that has no template: its title; its
// filled fields in description order as caption (without "!" and "*") and value (the readable
// text of a part printed as a heading goes under it without its caption again); each table under
// its caption with its column captions as a header repeated on every page and its non-empty rows
// numbered from 1. With `прочерки` empty fields and cells print "-".
void БумажнаяФорма(ДокументODF& документ, const PlanDocument& план, PlanDescriptions& описания, int раздел,
                   int экземпляр, bool прочерки);
