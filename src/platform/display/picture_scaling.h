// How the picture is scaled to its output, as the player chose.
#pragma once

namespace platform {

// Auto: a whole multiple when it nearly fills the output, else smooth
// (PlacePicture); Sharp: the largest whole multiple that fits always
// (nearest pixels on an output smaller than the picture); Smooth: the
// largest fitting size always, drawn smooth.
enum class PictureScaling { Auto, Sharp, Smooth };

}  // namespace platform
