#pragma once
// Where the blocks of every list come from: slabs of many blocks, kept for reuse.
#include <cstddef>

namespace vyntra {

struct DisplayBlock;

// A block with the fields of a new block, or nullptr when memory runs out.
DisplayBlock* NewBlock();
void FreeBlock(DisplayBlock* b);
// The lists have stopped growing for now (one is drawn): memory made ready ahead for the
// next blocks is given back.
void SettleSlabs();
// Asks for huge pages under a large array about to be filled: on first touch, fresh
// memory costs a page fault per page. No effect on small arrays or under the sanitizer.
void AdviseHugePages(void* p, std::size_t bytes);

}  // namespace vyntra
