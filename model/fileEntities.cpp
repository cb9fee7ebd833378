#include "model/fileEntities.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "model/entityCells.h"
#include "model/modDrawing.h"
#include "model/threadHeap.h"
#include "model/xmlNodes.h"
#include "platform/Error.h"

namespace drawingFile {

namespace {

constexpr int32_t kLargestId = std::numeric_limits<int32_t>::max();
// Threads share the reading only where each gets this many entities at least.
constexpr size_t kEntitiesPerThread = 8192;
constexpr unsigned kMostThreads = 4;

// The Entity elements of the root's Entities elements in file order, and the root's child
// (with its error) where a node stands that may not.
struct Elements {
  std::vector<pugi::xml_node> items;
  std::vector<size_t> listStart;  // index of the first item of each Entities element
  std::vector<pugi::xml_node> lists;
  pugi::xml_node strayIn;
  std::exception_ptr stray;
};

void GatherItems(pugi::xml_node parent, std::vector<pugi::xml_node>& items) {
  for (pugi::xml_node item : parent.children())
    if (xmlNodes::IsElement(item, "Entities") && std::strcmp(item.name(), "Entity") == 0) items.push_back(item);
}

Elements Gather(pugi::xml_node root, const ListContent* apart) {
  Elements out;
  for (pugi::xml_node child : root.children()) {
    try {
      if (!xmlNodes::IsElement(child, "Kelvaro") || std::strcmp(child.name(), "Entities") != 0) continue;
      out.lists.push_back(child);
      out.listStart.push_back(out.items.size());
      if (apart != nullptr && child == apart->list) {
        for (pugi::xml_node piece : apart->pieces) GatherItems(piece, out.items);
      } else {
        GatherItems(child, out.items);
      }
    } catch (...) {
      out.strayIn = child;
      out.stray = std::current_exception();
      break;
    }
  }
  return out;
}

// The entities of items [begin, end), ids from firstId + begin; stops at the first that
// fails, noting where and why.
struct Share {
  size_t begin = 0, end = 0;
  size_t failedAt = SIZE_MAX;
  std::exception_ptr failure;
};

void ReadShare(const Elements& in, int32_t firstId, std::vector<EntityRef>& entities, std::vector<std::string>& keys,
               Share& share) {
  const int64_t start = int64_t{firstId} + int64_t(share.begin);
  modDrawing::lngNextDrawnID = static_cast<int32_t>(std::min<int64_t>(start, kLargestId));  // this thread's own
  for (size_t i = share.begin; i < share.end; ++i) {
    try {
      EntityRef entity = model::NewEntityInCell();
      try {
        entity->LoadEntity(in.items[i]);
      } catch (const platform::Error& e) {
        platform::Raise(e.Number(), "Entity " + std::to_string(i + 1) + ": " + e.Description());
      }
      keys[i] = entity->Key();
      entities[i] = std::move(entity);
    } catch (...) {
      share.failedAt = i;
      share.failure = std::current_exception();
      return;
    }
  }
}

std::vector<Share> Shares(size_t n) {
  const size_t count = ReadingThreads(n);
  std::vector<Share> shares(count);
  for (size_t s = 0; s < count; ++s) {
    shares[s].begin = n * s / count;
    shares[s].end = n * (s + 1) / count;
  }
  return shares;
}

// The Entities element that holds item i.
pugi::xml_node ListOf(const Elements& in, size_t i) {
  const auto after = std::upper_bound(in.listStart.begin(), in.listStart.end(), i);
  return in.lists[size_t(after - in.listStart.begin()) - 1];
}

}  // namespace

PieceEntities::PieceEntities(size_t pieces)
    : counts_(pieces, kPending), entities_(pieces), keys_(pieces), made_(pieces, 0) {}

int64_t PieceEntities::Count(size_t k, int64_t count) {
  std::unique_lock<std::mutex> lock(mutex_);
  counts_[k] = count;
  counted_.notify_all();
  int64_t before = 0;
  for (size_t j = 0; j < k; ++j) {
    counted_.wait(lock, [&] { return counts_[j] != kPending; });
    if (counts_[j] == kGivenUp) return kGivenUp;
    before += counts_[j];
  }
  return before;
}

void PieceEntities::Make(size_t k, const pugi::xml_document* piece) {
  Elements in;
  bool fits = piece != nullptr;
  if (fits) {
    try {
      GatherItems(*piece, in.items);
    } catch (...) {
      fits = false;  // a stray node: read again from the nodes, for its place in file order
    }
  }
  const int64_t before = Count(k, fits ? int64_t(in.items.size()) : kGivenUp);
  if (!fits || before == kGivenUp || before + int64_t(in.items.size()) >= kLargestId) return;
  const int32_t own = modDrawing::lngNextDrawnID;
  try {
    const size_t n = in.items.size();
    std::vector<EntityRef> entities(n);
    std::vector<std::string> keys(n);
    Share share;
    share.end = n;
    ReadShare(in, static_cast<int32_t>(1 + before), entities, keys, share);
    if (!share.failure) {
      entities_[k] = std::move(entities);
      keys_[k] = std::move(keys);
      made_[k] = 1;
    }
  } catch (...) {
    // Out of memory: read again from the nodes, which reports it.
  }
  modDrawing::lngNextDrawnID = own;
}

std::optional<RootEntities> PieceEntities::Take() {
  if (std::find(made_.begin(), made_.end(), 0) != made_.end()) return std::nullopt;
  RootEntities out;
  size_t n = 0;
  for (const auto& e : entities_) n += e.size();
  out.entities.Reserve(n);
  for (size_t k = 0; k < entities_.size(); ++k) {
    out.entities.AddAll(entities_[k], keys_[k]);
    made_[k] = 0;
  }
  entities_.clear();
  keys_.clear();
  return out;
}

namespace {

// The entities made from the pieces of apart's list where it is the root's only list and the
// root's children before it may stand there.
std::optional<RootEntities> TakeMade(pugi::xml_node root, const ListContent& apart) {
  bool found = false;
  try {
    for (pugi::xml_node child : root.children()) {
      if (!xmlNodes::IsElement(child, "Kelvaro") || std::strcmp(child.name(), "Entities") != 0) continue;
      if (child != apart.list) return std::nullopt;
      found = true;
    }
  } catch (...) {
    return std::nullopt;
  }
  if (!found) return std::nullopt;
  return apart.made->Take();
}

}  // namespace

size_t ReadingThreads(size_t entities) {
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  return std::max<size_t>(1, std::min<size_t>({cores, kMostThreads, entities / kEntitiesPerThread}));
}

RootEntities ReadRootEntities(pugi::xml_node root, int32_t firstId, const ListContent* apart) {
  if (apart != nullptr && apart->made != nullptr) {
    std::optional<RootEntities> made = TakeMade(root, *apart);
    if (made && Renumber(*made, firstId)) return std::move(*made);
  }
  RootEntities out;
  out.firstId = firstId;
  const Elements in = Gather(root, apart);
  const size_t n = in.items.size();
  std::vector<EntityRef> entities(n);
  std::vector<std::string> keys(n);
  std::vector<Share> shares = Shares(n);
  const int32_t own = modDrawing::lngNextDrawnID;
  {
    std::vector<std::thread> helpers;
    for (size_t s = 1; s < shares.size(); ++s) {
      try {
        helpers.emplace_back([&in, firstId, &entities, &keys, &share = shares[s]] {
          const model::ThreadHeapRoom room(size_t((share.end - share.begin) * kEntityHeapBytes));
          ReadShare(in, firstId, entities, keys, share);
        });
      } catch (const std::system_error&) {
        ReadShare(in, firstId, entities, keys, shares[s]);  // no thread to be had: read it here
      }
    }
    ReadShare(in, firstId, entities, keys, shares[0]);
    for (std::thread& t : helpers) t.join();
  }
  modDrawing::lngNextDrawnID = own;
  for (const Share& s : shares) {
    if (s.failure) {
      out.failedAt = ListOf(in, s.failedAt);
      out.failure = s.failure;
      return out;
    }
  }
  if (in.stray) {
    out.failedAt = in.strayIn;
    out.failure = in.stray;
    return out;
  }
  out.entities.AddAll(entities, keys);
  return out;
}

namespace {

void GiveId(clsDrgEntity& e, int32_t id) {
  e.lngDrawnID = id;
  for (const EntityRef& sub : e.colSubEntities) GiveId(*sub, id);
}

// The sub-entities under e, at every depth.
int64_t SubEntities(const clsDrgEntity& e) {
  int64_t n = 0;
  for (const EntityRef& sub : e.colSubEntities) n += 1 + SubEntities(*sub);
  return n;
}

}  // namespace

bool Renumber(RootEntities& read, int32_t firstId) {
  if (firstId == read.firstId) return true;
  if (read.failure) return false;  // which node fails first may depend on the ids
  const auto n = static_cast<int64_t>(read.entities.Count());
  if (int64_t{firstId} + n > kLargestId) return false;  // the last id given is below the limit
  // A symbol's sub-entities take ids from the counter for a while as they are read: near the
  // limit, read again with the ids they are to take.
  int64_t subs = 0;
  for (const EntityRef& e : read.entities) subs += SubEntities(*e);
  if (subs > 0 && int64_t{firstId} + n + subs >= kLargestId) return false;
  std::vector<EntityRef> entities;
  std::vector<std::string> keys;
  entities.reserve(size_t(n));
  keys.reserve(size_t(n));
  int32_t id = firstId;
  for (const EntityRef& e : read.entities) {
    GiveId(*e, id++);
    keys.push_back(e->Key());
    entities.push_back(e);
  }
  read.entities = EntityCollection();
  read.entities.AddAll(entities, keys);
  read.firstId = firstId;
  return true;
}

}  // namespace drawingFile
