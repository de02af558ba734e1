#pragma once
// Opening a file to read it, only when it is a regular file. A FIFO, a device or a socket given
// as an icon file or a picture would otherwise block the open or the reads for ever, or never
// end; a folder is no file to read either.
#include <sys/stat.h>

#include <string>

namespace glyphary {

// A read-only descriptor (close-on-exec) of the regular file at `path`, its status in `status`
// when given; -1 with errno set otherwise (EISDIR for a folder, EINVAL for anything else that is
// not a regular file). Never waits for a writer.
int OpenRegularFile(const std::string& path, struct stat* status = nullptr);

}  // namespace glyphary
