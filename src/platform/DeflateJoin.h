#pragma once

#include <QByteArray>

// Makes a complete raw deflate stream (its last block marked final) joinable to the stream of
// the bytes that follow it: the last block's final mark is cleared and an empty stored block
// closes the stream on a byte boundary, as a sync flush of zlib ends a piece. The stream is
// walked block by block (Huffman codes decoded, nothing inflated) to find its last block.
// False, with the bytes unchanged, when the stream does not read as deflate.
bool ЗакончитьСбросом(QByteArray& deflated);
