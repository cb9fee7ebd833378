/*
 * Opens a picture file, checks it, reads it whole into memory and decodes it from there.
 * LoadPictureFile and PictureCache::Load share this path: OpenedPicture holds the checked
 * descriptor and its fstat result, and Decode uses both. The cache opens and checks the file on
 * every call, even when it then returns a kept image. A failed check, read or decoding raises
 * error 481.
 */
#include "canvas/pictureFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <cerrno>
#include <memory>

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

namespace {

// The picture file opened and checked: a regular file within the size limit.
struct OpenedPicture {
  explicit OpenedPicture(const std::string& path) : fd(-1) {
    if (::stat(path.c_str(), &st) != 0) Invalid("the file cannot be found");
    if (!S_ISREG(st.st_mode)) Invalid("not a regular file");
    // Non-blocking, so that a name swapped for a FIFO since the check cannot hang the open;
    // the descriptor is checked again before anything is read.
    owner = std::make_unique<Fd>(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    fd = owner->get();
    if (fd < 0) Invalid("the file cannot be opened");
    // If a check raises from here on, owner is already built and its destructor closes the
    // descriptor, though this constructor has not finished.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) Invalid("not a regular file");
    if (st.st_size > kMaxPictureFileBytes) Invalid("the file is larger than 64 MB");
  }
  int fd;
  std::unique_ptr<Fd> owner;
  struct stat st {};
};

QImage Decode(const OpenedPicture& file, const PictureAdmission& admit) {
  QByteArray data;
  // The size is the one fstat gave: a file that grows meanwhile is cut there, and one that shrinks
  // ends the loop at n == 0 and is trimmed below.
  data.resize(qsizetype(file.st.st_size));
  qsizetype got = 0;
  while (got < data.size()) {
    const ssize_t n = ::read(file.fd, data.data() + got, std::size_t(data.size() - got));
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
  // What the decoded picture will take is known from its header, before it is decoded.
  const QSize size = reader.size();
  // Four bytes a pixel: 4000 by 3000 gives 48000000. When the header tells no size, admit is not
  // called.
  if (admit && size.isValid()) admit(std::uint64_t(size.width()) * std::uint64_t(size.height()) * 4);
  QImage image = reader.read();
  if (image.isNull() || image.width() <= 0 || image.height() <= 0) Invalid("no picture could be read from the file");
  return image;
}

}  // namespace

QImage LoadPictureFile(const std::string& path, const PictureAdmission& admit) {
  return Decode(OpenedPicture(path), admit);
}

QImage PictureCache::Load(const std::string& path, const PictureAdmission& admit) {
  const OpenedPicture file(path);
  // Taken from the open descriptor, so the identity belongs to the very file Decode will read,
  // even if another is renamed over path meanwhile.
  Entry key{std::uint64_t(file.st.st_dev), std::uint64_t(file.st.st_ino), std::uint64_t(file.st.st_size),
            std::int64_t(file.st.st_mtim.tv_sec), std::int64_t(file.st.st_mtim.tv_nsec), {}};
  auto found = entries_.find(path);
  if (found != entries_.end()) {
    const Entry& e = found->second;
    if (e.device == key.device && e.inode == key.inode && e.size == key.size &&
        e.modifiedSeconds == key.modifiedSeconds && e.modifiedNanoseconds == key.modifiedNanoseconds)
      return e.image;  // shared, not copied
    // The stale picture goes before the new one is decoded, so it is not kept if that raises.
    entries_.erase(found);
  }
  key.image = Decode(file, admit);
  QImage image = key.image;
  entries_[path] = std::move(key);
  return image;
}

}  // namespace canvas
