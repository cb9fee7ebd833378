/* openPaintSampler: starts a program on an X display and samples the screen until its drawing
 * stops changing; then, when asked, types keys into it and times what each one changes. Used by
 * openVsLibreCAD.sh and editVsLibreCAD.sh.
 *
 * usage: openPaintSampler NAME_PREFIX DRAWING_NAME X Y W H -- PROGRAM [ARGS...]
 *   NAME_PREFIX  the main window is the first viewable top-level window whose WM_NAME begins
 *                with this text and that is at least 400 px wide (a splash is not the main window)
 *   DRAWING_NAME the main window's title names the drawing once it is loaded
 *   X Y W H      the canvas region in root coordinates
 * Every ~50 ms: is the main window viewable yet; the "ink" pixels (R = G = B = 255: the
 * white entities on both programs' black canvas; grid dots, origin marks and black stay out)
 * in the region, in total and in 8 x 8 tiles; VmHWM of the process. It stops when the title has
 * named the drawing and the ink has not changed for $SAMPLER_STABLE_MS (default 3000 ms) since,
 * or after 300 s in all, sends SIGTERM (SIGKILL
 * after 5 s) and prints one line per sample and a summary:
 *   S t_ms viewable ink tile0..tile63
 *   END visible_ms titled_ms peak_rss_kb exit_status
 * With $SAMPLER_SHOT set, the whole screen is written there as a PPM before the close.
 * Times are from just before exec. painted is decided afterwards from the samples (the script).
 *
 * With $SAMPLER_STEPS set ("NAME=KEYS NAME=KEYS ...", KEYS as "ctrl+s", "Delete"), once the
 * drawing has settled each step in turn gives the main window the input focus and types its keys
 * (XTest), then samples the region as fast as it can (a hash of every pixel) until nothing has
 * changed for $SAMPLER_STEP_QUIET_MS (default 1500 ms) since it first changed or, for a step named
 * "save", since the file $SAMPLER_SAVED was written (closed after writing, or renamed onto;
 * inotify on its folder).
 * With $SAMPLER_STEP_SHOTS set, the screen after each step is written to "$SAMPLER_STEP_SHOTS"_NAME.ppm.
 * With $SAMPLER_CLICK ("X Y", root coordinates) the steps start with a click there, to give the
 * canvas the keyboard focus, and the pointer is then moved off the window.
 * One line per step before the END line:
 *   STEP name last_change_ms file_written_ms ink_before ink_after samples
 * times from the key press (-1: nothing changed / nothing written); a step gives up after
 * $SAMPLER_STEP_MAX_MS (default 120 s).
 */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <limits.h>
#include <sys/inotify.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <fcntl.h>
#include <libgen.h>

static double now_ms(void) {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

static long vm_hwm_kb(pid_t pid) {
  char path[64], line[256];
  snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
  FILE* f = fopen(path, "r");
  if (!f) return -1;
  long kb = -1;
  while (fgets(line, sizeof line, f))
    if (strncmp(line, "VmHWM:", 6) == 0) kb = atol(line + 6);
  fclose(f);
  return kb;
}

// 0: no main window viewable; 1: viewable; 2: viewable and its title names the drawing. The
// window found goes to *found_window when that is not null.
static int main_window_state(Display* d, const char* prefix, const char* drawing, Window* found_window) {
  Window root = DefaultRootWindow(d), r, p, *kids = NULL;
  unsigned int n = 0;
  int found = 0;
  if (!XQueryTree(d, root, &r, &p, &kids, &n)) return 0;
  for (unsigned int i = 0; i < n && !found; ++i) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, kids[i], &a) || a.map_state != IsViewable || a.width < 400) continue;
    char* name = NULL;
    if (XFetchName(d, kids[i], &name) && name) {
      if (strncmp(name, prefix, strlen(prefix)) == 0) {
        found = strstr(name, drawing) ? 2 : 1;
        if (found_window) *found_window = kids[i];
      }
      XFree(name);
    }
  }
  if (kids) XFree(kids);
  return found;
}


static int sample_region_hash(Display* d, XImage* img, int rx, int ry, long* ink, long* tiles,
                              unsigned long long* hash) {
  const int rw = img->width, rh = img->height;
  unsigned long long h = 1469598103934665603ull;  // FNV-1a over 32-bit pixels
  *ink = 0;
  if (!XShmGetImage(d, DefaultRootWindow(d), img, rx, ry, AllPlanes)) return 0;
  for (int y = 0; y < rh; ++y)
    for (int x = 0; x < rw; ++x) {
      const unsigned int px = *(const unsigned int*)(img->data + (size_t)y * img->bytes_per_line + 4 * (size_t)x);
      if (hash) h = (h ^ (px & 0xffffff)) * 1099511628211ull;
      if (((px >> 16) & 0xff) == 255 && ((px >> 8) & 0xff) == 255 && (px & 0xff) == 255) {
        ++*ink;
        if (tiles) ++tiles[(y * 8 / rh) * 8 + x * 8 / rw];
      }
    }
  if (hash) *hash = h;
  return 1;
}
// The region into img; its ink pixels in all and by 8 x 8 tiles (tiles may be null); a hash of
// every pixel. False when the region could not be read.
static int sample_region(Display* d, XImage* img, int rx, int ry, long* ink, long* tiles) {
  return sample_region_hash(d, img, rx, ry, ink, tiles, NULL);
}

static int ignore_errors(Display* d, XErrorEvent* e) {
  (void)d;
  (void)e;
  return 0;
}

// The whole screen as a PPM file.
static void write_screen(Display* d, const char* path) {
  XWindowAttributes ra;
  XGetWindowAttributes(d, DefaultRootWindow(d), &ra);
  XImage* all = XGetImage(d, DefaultRootWindow(d), 0, 0, ra.width, ra.height, AllPlanes, ZPixmap);
  FILE* f = all ? fopen(path, "wb") : NULL;
  if (f) {
    fprintf(f, "P6\n%d %d\n255\n", ra.width, ra.height);
    for (int y = 0; y < ra.height; ++y)
      for (int x = 0; x < ra.width; ++x) {
        const unsigned long px = XGetPixel(all, x, y);
        const unsigned char rgb[3] = {(unsigned char)(px >> 16), (unsigned char)(px >> 8), (unsigned char)px};
        fwrite(rgb, 1, 3, f);
      }
    fclose(f);
  }
  if (all) XDestroyImage(all);
}

// Presses and releases KEYS ("ctrl+shift+s", "Delete"): the modifiers down, the key, then up.
static int type_keys(Display* d, const char* keys) {
  char buf[128];
  KeyCode codes[8];
  int n = 0;
  snprintf(buf, sizeof buf, "%s", keys);
  for (char* tok = strtok(buf, "+"); tok && n < 8; tok = strtok(NULL, "+")) {
    const char* name = tok;
    if (!strcasecmp(tok, "ctrl")) name = "Control_L";
    else if (!strcasecmp(tok, "shift")) name = "Shift_L";
    else if (!strcasecmp(tok, "alt")) name = "Alt_L";
    const KeySym sym = XStringToKeysym(name);
    if (sym == NoSymbol || !(codes[n] = XKeysymToKeycode(d, sym))) {
      fprintf(stderr, "unknown key %s\n", tok);
      return 0;
    }
    ++n;
  }
  // 12 ms apart, as xdotool types: some programs miss a key pressed and released at once.
  for (int i = 0; i < n; ++i) {
    XTestFakeKeyEvent(d, codes[i], True, i ? 12 : CurrentTime);
    XFlush(d);
  }
  for (int i = n; i-- > 0;) XTestFakeKeyEvent(d, codes[i], False, 12);
  XFlush(d);
  return n > 0;
}

// True when an inotify event of the folder watched names the file (written or renamed onto).
static int file_written(int fd, const char* name) {
  char buf[8192] __attribute__((aligned(__alignof__(struct inotify_event))));
  int hit = 0;
  for (;;) {
    const ssize_t len = read(fd, buf, sizeof buf);
    if (len <= 0) break;
    for (char* p = buf; p < buf + len;) {
      const struct inotify_event* e = (const struct inotify_event*)p;
      if (e->len && strcmp(e->name, name) == 0) hit = 1;
      p += sizeof(struct inotify_event) + e->len;
    }
  }
  return hit;
}

// The steps of $SAMPLER_STEPS, each timed as the header says.
// True when the program ended meanwhile (its status in *status).
static int run_steps(Display* d, XImage* img, int rx, int ry, const char* prefix, const char* drawing,
                     const char* steps, pid_t pid, int* status) {
  int exited = 0;
  const double quiet_ms = getenv("SAMPLER_STEP_QUIET_MS") ? atof(getenv("SAMPLER_STEP_QUIET_MS")) : 1500;
  const double max_ms = getenv("SAMPLER_STEP_MAX_MS") ? atof(getenv("SAMPLER_STEP_MAX_MS")) : 120000;
  const char* saved = getenv("SAMPLER_SAVED");
  const char* shots = getenv("SAMPLER_STEP_SHOTS");
  int fd = -1;
  char dir[PATH_MAX] = ".", base[PATH_MAX] = "";
  if (saved) {
    char a[PATH_MAX], b[PATH_MAX];
    snprintf(a, sizeof a, "%s", saved);
    snprintf(b, sizeof b, "%s", saved);
    snprintf(dir, sizeof dir, "%s", dirname(a));
    snprintf(base, sizeof base, "%s", basename(b));
    fd = inotify_init1(IN_NONBLOCK);
    if (fd >= 0 && inotify_add_watch(fd, dir, IN_CLOSE_WRITE | IN_MOVED_TO) < 0) {
      close(fd);
      fd = -1;
    }
  }
  // A click where the canvas is empty gives it the keyboard focus; the pointer then leaves the
  // window, so that no cursor is drawn over the canvas.
  const char* click = getenv("SAMPLER_CLICK");
  int cx, cy;
  if (click && sscanf(click, "%d %d", &cx, &cy) == 2) {
    Window w = 0;
    main_window_state(d, prefix, drawing, &w);
    if (w) XSetInputFocus(d, w, RevertToParent, CurrentTime);
    XTestFakeMotionEvent(d, DefaultScreen(d), cx, cy, CurrentTime);
    XTestFakeButtonEvent(d, 1, True, CurrentTime);
    XTestFakeButtonEvent(d, 1, False, CurrentTime);
    XSync(d, False);
    usleep(300000);
    XTestFakeMotionEvent(d, DefaultScreen(d), 0, 0, CurrentTime);
    XSync(d, False);
    usleep(700000);
  }
  char list[1024];
  snprintf(list, sizeof list, "%s", steps);
  char* save_ptr = NULL;
  for (char* step = strtok_r(list, " ", &save_ptr); step; step = strtok_r(NULL, " ", &save_ptr)) {
    char* keys = strchr(step, '=');
    if (!keys) continue;
    *keys++ = 0;
    const int is_save = strcmp(step, "save") == 0 && fd >= 0;
    usleep(200000);
    long ink0 = 0, ink = 0;
    unsigned long long hash = 0, h;
    sample_region_hash(d, img, rx, ry, &ink0, NULL, &hash);
    if (is_save) file_written(fd, base);  // events of before
    const double t0 = now_ms();
    if (!type_keys(d, keys)) break;
    double last_change = -1, written = -1, last_event = 0;
    long samples = 0;
    ink = ink0;
    for (;;) {
      sample_region_hash(d, img, rx, ry, &ink, NULL, &h);
      const double t = now_ms() - t0;
      ++samples;
      if (h != hash) {
        hash = h;
        last_change = t;
      }
      if (is_save && file_written(fd, base)) written = last_event = t;
      const double since = t - (last_change > last_event ? last_change : last_event);
      if (waitpid(pid, status, WNOHANG) == pid) exited = 1;
      // A save is done once written, another step once it has changed the screen (a slow one
      // may be still for a while first); either way only once still since.
      const int done = is_save ? written >= 0 : last_change >= 0;
      if ((since > quiet_ms && done) || t > max_ms || exited) break;
      usleep(2000);
    }
    printf("STEP %s %.1f %.1f %ld %ld %ld\n", step, last_change, written, ink0, ink, samples);
    if (shots) {
      char path[PATH_MAX];
      snprintf(path, sizeof path, "%s_%s.ppm", shots, step);
      write_screen(d, path);
    }
    fflush(stdout);
    if (exited) break;
  }
  if (fd >= 0) close(fd);
  return exited;
}

int main(int argc, char** argv) {
  if (argc < 9 || strcmp(argv[7], "--") != 0) {
    fprintf(stderr, "usage: %s NAME_PREFIX DRAWING_NAME X Y W H -- PROGRAM [ARGS...]\n", argv[0]);
    return 2;
  }
  const char* prefix = argv[1];
  const char* drawing = argv[2];
  const int rx = atoi(argv[3]), ry = atoi(argv[4]), rw = atoi(argv[5]), rh = atoi(argv[6]);
  Display* d = XOpenDisplay(NULL);
  if (!d) {
    fprintf(stderr, "cannot open display\n");
    return 2;
  }
  XSetErrorHandler(ignore_errors);  // windows may vanish between the query and the look
  // The region is read through shared memory (MIT-SHM): a plain XGetImage of a megapixel
  // through the socket took 100-200 ms a sample on a loaded machine.
  const int scr = DefaultScreen(d);
  XShmSegmentInfo shm;
  XImage* img = XShmCreateImage(d, DefaultVisual(d, scr), DefaultDepth(d, scr), ZPixmap, NULL, &shm, rw, rh);
  if (!img || img->bits_per_pixel != 32) {
    fprintf(stderr, "no 32-bit MIT-SHM image\n");
    return 2;
  }
  shm.shmid = shmget(IPC_PRIVATE, (size_t)img->bytes_per_line * img->height, IPC_CREAT | 0600);
  shm.shmaddr = img->data = shmat(shm.shmid, NULL, 0);
  shm.readOnly = False;
  if (shm.shmid < 0 || !XShmAttach(d, &shm)) {
    fprintf(stderr, "MIT-SHM attach failed\n");
    return 2;
  }
  XSync(d, False);
  shmctl(shm.shmid, IPC_RMID, NULL);  // freed when both sides detach
  const double stable_ms = getenv("SAMPLER_STABLE_MS") ? atof(getenv("SAMPLER_STABLE_MS")) : 3000;
  const double t0 = now_ms();
  pid_t pid = fork();
  if (pid == 0) {
    dup2(2, 1);  // the program's own output goes to stderr, away from the samples
    execvp(argv[8], argv + 8);
    _exit(127);
  }
  double visible = -1, titled = -1, last_change = -1;
  long last_ink = -1, hwm = -1;
  int status = 0, exited = 0;
  for (;;) {
    const double t = now_ms() - t0;
    const int state = main_window_state(d, prefix, drawing, NULL);
    const int viewable = state > 0;
    if (viewable && visible < 0) visible = t;
    if (state == 2 && titled < 0) titled = t;
    long ink = 0, tiles[64] = {0};
    sample_region(d, img, rx, ry, &ink, tiles);
    const long h = vm_hwm_kb(pid);
    if (h > hwm) hwm = h;
    printf("S %.1f %d %ld", t, viewable, ink);
    for (int i = 0; i < 64; ++i) printf(" %ld", tiles[i]);
    printf("\n");
    if (ink != last_ink) {
      last_ink = ink;
      last_change = t;
    }
    if (waitpid(pid, &status, WNOHANG) == pid) {
      exited = 1;
      break;
    }
    if ((ink > 0 && titled >= 0 && t - last_change > stable_ms && t - titled > stable_ms) || t > 300000) break;
    const double next = t0 + t + 50;
    double wait = next - now_ms();
    if (wait > 0) usleep((useconds_t)(wait * 1000));
  }
  const char* steps = getenv("SAMPLER_STEPS");
  if (steps && *steps && !exited) exited = run_steps(d, img, rx, ry, prefix, drawing, steps, pid, &status);
  const char* shot = getenv("SAMPLER_SHOT");  // the whole screen as a PPM, before the close
  if (shot && !exited) write_screen(d, shot);
  if (!exited) {
    const long h = vm_hwm_kb(pid);
    if (h > hwm) hwm = h;
    kill(pid, SIGTERM);
    for (int i = 0; i < 100 && waitpid(pid, &status, WNOHANG) != pid; ++i) usleep(50000);
    if (waitpid(pid, &status, WNOHANG) == 0) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
    }
  }
  printf("END %.1f %.1f %ld %d\n", visible, titled, hwm, exited ? status : -1);
  XShmDetach(d, &shm);
  shmdt(shm.shmaddr);
  XCloseDisplay(d);
  return 0;
}
