#include "content/JpegDecoder.h"

#include "ui/PictureLimit.h"

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

// libjpeg reports fatal errors through error_exit, which must not return. Unwinding C++
// exceptions through libjpeg's C frames is not promised to work, so the documented setjmp and
// longjmp route is used, and the function that calls setjmp holds no object with a destructor.

namespace {

// The player's ceiling on one picture (RGB32 pixels): a header may claim any size.
const unsigned long long kMaxPixels = kMaxPictureBytes / 4;

struct JpegErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void OnFatalError(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<JpegErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// Warnings (a truncated file, say) let the decoder go on with grey rows, as viewers do.
void IgnoreMessage(j_common_ptr) {}

// Adobe writes CMYK JPEGs inverted.
void CmykRowToRgb32(const JSAMPLE* cmyk, QRgb* out, JDIMENSION width) {
    for (JDIMENSION x = 0; x < width; ++x, cmyk += 4) {
        const int k = cmyk[3];
        out[x] = qRgb(cmyk[0] * k / 255, cmyk[1] * k / 255, cmyk[2] * k / 255);
    }
}

// Decodes into *out; false with err->message set on failure.
bool Decode(const unsigned char* data, unsigned long size, QImage* out, JpegErrorManager* err) {
    jpeg_decompress_struct cinfo;
    cinfo.err = jpeg_std_error(&err->base);
    err->base.error_exit = OnFatalError;
    err->base.output_message = IgnoreMessage;
    if (setjmp(err->jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, size);
    jpeg_read_header(&cinfo, TRUE);
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    // BGRX bytes are QImage's RGB32 pixels on a little-endian machine.
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "JCS_EXT_BGRX matches RGB32 only here");
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRX;
    if (1ull * cinfo.image_width * cinfo.image_height > kMaxPixels) {
        std::snprintf(err->message, sizeof err->message, "picture too large");
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_start_decompress(&cinfo);
    *out = QImage(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height),
                  QImage::Format_RGB32);
    if (out->isNull()) {
        std::snprintf(err->message, sizeof err->message, "picture too large");
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    JSAMPARRAY cmykRow = cmyk ? (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo),
                                                           JPOOL_IMAGE, cinfo.output_width * 4, 1)
                              : nullptr;
    while (cinfo.output_scanline < cinfo.output_height) {
        auto* line =
            reinterpret_cast<QRgb*>(out->scanLine(static_cast<int>(cinfo.output_scanline)));
        if (cmyk) {
            jpeg_read_scanlines(&cinfo, cmykRow, 1);
            CmykRowToRgb32(cmykRow[0], line, cinfo.output_width);
        } else {
            JSAMPROW row = reinterpret_cast<JSAMPROW>(line);
            jpeg_read_scanlines(&cinfo, &row, 1);
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

} // namespace

QImage DecodeJpeg(std::string_view bytes, std::string& error) {
    QImage image;
    JpegErrorManager err{};
    if (!Decode(reinterpret_cast<const unsigned char*>(bytes.data()),
                static_cast<unsigned long>(bytes.size()), &image, &err)) {
        error = err.message;
        return QImage();
    }
    return image;
}
