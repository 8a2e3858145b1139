// SPDX-License-Identifier: GPL-3.0-or-later
#include "reward_pictures.h"

#include "icc_profile.h"
#include "scenes.h"

// Lists the reward pictures, pairing each file name and size with the function that draws it and
// its JPEG layout.
std::vector<RewardPicture> RewardPictures()
{
    const AppSegment photoshop = PhotoshopSegment();
    // The restart intervals follow from the widths and must change with them: 1024 / 8 gives 128,
    // and 220 / 16 is 13.75, so 14 with the partly filled last unit.
    const AppSegment adobe = AdobeSegment();
    // At 4:4:4 an MCU is 8 x 8 pixels, at 4:2:0 16 x 16: both intervals restart every row.
    return {
        { "level1.jpg", { 1024, 768 }, DrawSunsetSea,
            { 2, ChromaSampling::Full, 128, { photoshop, adobe } } },
        { "level2.jpg", { 581, 800 }, DrawMoonlitVillage, { 1, ChromaSampling::HalfBoth, 0, {} } },
        { "level3.jpg", { 925, 535 }, DrawShootingGallery, { 1, ChromaSampling::HalfBoth, 0, {} } },
        { "level4.jpg", { 1024, 748 }, DrawMountainLake,
            { std::nullopt, ChromaSampling::HalfWidth, 0, { ExifSegment() } } },
        { "level5.jpg", { 220, 386 }, DrawBirthdayCake,
            { 2, ChromaSampling::HalfBoth, 14,
                { photoshop, IccSegment(BuildDisplayProfile()), adobe } } },
    };
}
