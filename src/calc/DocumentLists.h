#pragma once

class ПрогонРасчета;
enum class ИтогРасчета;

// ИДДокументы and СДПриложения: each list copied from the other, the attached file and its
// kind carried between the two forms; the appendices also get the plan's own documents.
ИтогРасчета СпискиДокументов(ПрогонРасчета& прогон);
