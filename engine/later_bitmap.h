#pragma once
// Pictures painted on worker threads while the game goes on. The bitmap is
// there at once with its size, so sprites, layouts and lists can hold it;
// its pixels are whole once AwaitPixels has returned. The painter awaits a
// picture before it reads it, so whatever is shown is whole: a picture still
// waiting for a worker when it is first drawn is painted there and then.
#include <functional>
#include <memory>

#include "engine/bitmap.h"

namespace engine {

// A width x height picture whose pixels `paint` makes on a worker thread.
// `paint` must make exactly that size and touch nothing the game thread
// changes. Until AwaitPixels returns, read only the size.
[[nodiscard]] std::shared_ptr<const Bitmap> PaintLater(int width, int height, std::function<Bitmap()> paint);

// Returns once `bitmap`'s pixels are made: at once for a picture not made
// by PaintLater or already painted; paints it on this thread when no worker
// has begun it. Cheap when nothing is waiting for a worker.
void AwaitPixels(const Bitmap& bitmap);

}  // namespace engine
