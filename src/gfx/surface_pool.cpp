/*
 * Lends out surfaces through shared pointers whose deleter puts them back on a shelf instead of
 * freeing them. The pool owns the shelf and each lent surface refers to it weakly, so a surface
 * may outlive the pool. A generation number, raised by Clear, tells a returning surface whether it
 * is still wanted.
 */
#include "gfx/surface_pool.h"

#include <map>
#include <utility>
#include <vector>

#include "gfx/surface_factories.h"

struct SurfacePool::Shelf {
  // Cleared pools do not take back what was out before.
  unsigned generation = 0;
  // Keys sort by width, then height, so the heights of one width are neighbours in rising order;
  // TakeFitting's search depends on this.
  std::map<std::pair<int, int>, std::vector<std::unique_ptr<DDOffScreenSurface>>> idle;
};

SurfacePool::SurfacePool() : shelf_(std::make_shared<Shelf>()) {}

SurfacePool::~SurfacePool() = default;

std::shared_ptr<DDOffScreenSurface> SurfacePool::Take(platform::VideoDevice* device, int width,
                                                      int height) {
  return TakeFitting(device, width, height, height);
}

std::shared_ptr<DDOffScreenSurface> SurfacePool::TakeFitting(platform::VideoDevice* device,
                                                             int width, int height, int tallest) {
  if (!device) return nullptr;
  std::unique_ptr<DDOffScreenSurface> surface;
  std::pair<int, int> size{width, height};
  // For width 64, height 20 and tallest 32 with shelves 64x16, 64x24 and 64x40, the search starts
  // at 64x24 and stops before 64x40. An empty shelf is passed over.
  for (auto it = shelf_->idle.lower_bound(size);
       !surface && it != shelf_->idle.end() && it->first.first == width &&
       it->first.second <= tallest;
       ++it) {
    auto& idle = it->second;
    while (!idle.empty() && !surface) {
      surface = std::move(idle.back());
      idle.pop_back();
      // Made for another mode's format: of no use now.
      if (surface->Interface()->Format() != device->Format()) surface.reset();
    }
    // The surface must go back under its real size, not the height asked for.
    if (surface) size = it->first;
  }
  if (!surface) surface = NewOffScreenSurface(device, width, height);
  if (!surface) return nullptr;
  // The previous holder may have set a key.
  surface->Interface()->SetColorKey(platform::DDCKEY_SRCBLT, nullptr);
  std::weak_ptr<Shelf> home = shelf_;
  const unsigned generation = shelf_->generation;
  return std::shared_ptr<DDOffScreenSurface>(
      surface.release(), [home, generation, size](DDOffScreenSurface* returned) {
        // Owned at once, so it is freed on whichever path does not shelve it.
        std::unique_ptr<DDOffScreenSurface> owned(returned);
        const std::shared_ptr<Shelf> shelf = home.lock();
        // A surface taken at generation 0 and returned after one Clear finds 1 here and is freed.
        if (shelf && shelf->generation == generation) {
          shelf->idle[size].push_back(std::move(owned));
        }
      });
}

void SurfacePool::Reserve(platform::VideoDevice* device, int width, int height, int count) {
  if (!device) return;
  auto& idle = shelf_->idle[{width, height}];
  for (int i = 0; i < count; ++i) {
    std::unique_ptr<DDOffScreenSurface> surface = NewOffScreenSurface(device, width, height);
    // Surfaces already made stay in the pool.
    if (!surface) return;
    idle.push_back(std::move(surface));
  }
}

void SurfacePool::Clear() {
  shelf_->idle.clear();
  ++shelf_->generation;
}

std::size_t SurfacePool::Idle() const {
  std::size_t n = 0;
  for (const auto& [size, surfaces] : shelf_->idle) n += surfaces.size();
  return n;
}
