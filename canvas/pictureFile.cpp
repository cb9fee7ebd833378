#include "canvas/pictureFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <cerrno>

#include "platform/Error.h"

namespace canvas {

namespace {

constexpr int kInvalidPicture = 481;

[[noreturn]] void Invalid(const std::string& why) {
  platform::Raise(kInvalidPicture, "Invalid picture (" + why + ")");
}

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

bool PictureFileExists(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

QImage LoadPictureFile(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) Invalid("the file cannot be found");
  if (!S_ISREG(st.st_mode)) Invalid("not a regular file");
  // Non-blocking, so that a name swapped for a FIFO since the check cannot hang the open;
  // the descriptor is checked again before anything is read.
  Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.get() < 0) Invalid("the file cannot be opened");
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) Invalid("not a regular file");
  if (st.st_size > kMaxPictureFileBytes) Invalid("the file is larger than 64 MB");

  QByteArray data;
  data.resize(qsizetype(st.st_size));
  qsizetype got = 0;
  while (got < data.size()) {
    const ssize_t n = ::read(fd.get(), data.data() + got, std::size_t(data.size() - got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Invalid("the file cannot be read");
    if (n == 0) break;
    got += n;
  }
  data.resize(got);

  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setAllocationLimit(kMaxPictureMegabytes);
  QImage image = reader.read();
  if (image.isNull() || image.width() <= 0 || image.height() <= 0) Invalid("no picture could be read from the file");
  return image;
}

}  // namespace canvas
