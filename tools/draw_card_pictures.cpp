// SPDX-License-Identifier: MIT
//
// Draws the twenty card pictures and writes them as 24-bit BMP files
// card00.bmp ... card19.bmp into the folder given. To draw them again after
// changing a drawing:
//
//   cmake --build build --target draw_card_pictures
//   build/tools/draw_card_pictures assets/pictures
//
// The drawings live in face_drawing.cpp, cat_drawing.cpp, robot_drawing.cpp
// and friend_drawing.cpp; card_picture_catalogue.cpp says which goes where.
// No GUI or fonts are needed, so it runs headless as it is.

#include "bmp_writer.h"
#include "card_picture_catalogue.h"
#include "card_picture_renderer.h"

#include "output_folder.h"

#include <QDir>
#include <QImage>

#include <cstdio>

int main(int argc, char *argv[])
{
    const std::optional<QDir> folder = outputFolderFromArguments(argc, argv);
    if (!folder)
        return 2;

    for (int number = 0; number < CardPictureCatalogue::count; ++number) {
        const QString path = folder->filePath(CardPictureCatalogue::fileName(number));
        if (!BmpWriter::write(CardPictureRenderer::render(number), path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
