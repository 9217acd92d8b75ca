/*
 * Add() collects a frame's items, Build() sorts them and cuts them into batches, and Clear()
 * empties everything for the next frame. Sorting moves the items, so each one carries its Add()
 * index, and order() lists those indices.
 */
#include "platform/desktop/gl/draw_batcher.h"

#include <algorithm>

namespace platform {

void DrawBatcher::Reserve(size_t items) {
  items_.reserve(items);
  order_.reserve(items);
  batches_.reserve(items);
}

void DrawBatcher::Clear() {
  items_.clear();
  order_.clear();
  batches_.clear();
}

std::uint32_t DrawBatcher::Add(const DrawKey& key, int queue, float viewDepth) {
  const auto index = std::uint32_t(items_.size());
  items_.push_back(Item{key, queue, viewDepth, index});
  return index;
}

void DrawBatcher::Build() {
  // Stable, so equal opaque keys keep their creation order and transparent ties too.
  std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.queue >= kTransparentQueue) return a.depth > b.depth;  // far first
    return a.key < b.key;
  });
  order_.clear();
  batches_.clear();
  for (const Item& item : items_) {
    const bool transparent = item.queue >= kTransparentQueue;
    // Only the latest batch is compared, so equal keys with another item between them stay apart.
    if (batches_.empty() || !(batches_.back().key == item.key) ||
        batches_.back().transparent != transparent) {
      // Starts at count 0 and is counted up below: keys A, A, B give (first 0, count 2) and (first
      // 2, count 1).
      batches_.push_back(DrawBatch{item.key, std::uint32_t(order_.size()), 0, transparent});
    }
    ++batches_.back().count;
    order_.push_back(item.index);
  }
}

}  // namespace platform
