#pragma once
// The choice of a picture file for an Image's Path row: a file dialog for images ("*.GIF" in
// any case) or all files, its file name editable. Tests put their own in.
#include <string>

class QFileDialog;
class QWidget;

class PictureFiles {
public:
    virtual ~PictureFiles() = default;
    // The chosen file, or empty when the user cancelled.
    virtual std::string ChoosePicture(QWidget* parent) = 0;
};

// The dialog's filters: images by their extension in any case, or all files.
void ConfigurePictureDialog(QFileDialog& dialog);

class QtPictureFiles : public PictureFiles {
public:
    std::string ChoosePicture(QWidget* parent) override;
};
