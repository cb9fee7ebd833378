/* openPaintSampler: starts a program on an X display and samples the screen until its drawing
 * stops changing; used by openVsLibreCAD.sh.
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
 */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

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

// 0: no main window viewable; 1: viewable; 2: viewable and its title names the drawing.
static int main_window_state(Display* d, const char* prefix, const char* drawing) {
  Window root = DefaultRootWindow(d), r, p, *kids = NULL;
  unsigned int n = 0;
  int found = 0;
  if (!XQueryTree(d, root, &r, &p, &kids, &n)) return 0;
  for (unsigned int i = 0; i < n && !found; ++i) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, kids[i], &a) || a.map_state != IsViewable || a.width < 400) continue;
    char* name = NULL;
    if (XFetchName(d, kids[i], &name) && name) {
      if (strncmp(name, prefix, strlen(prefix)) == 0) found = strstr(name, drawing) ? 2 : 1;
      XFree(name);
    }
  }
  if (kids) XFree(kids);
  return found;
}

static int ignore_errors(Display* d, XErrorEvent* e) {
  (void)d;
  (void)e;
  return 0;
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
    const int state = main_window_state(d, prefix, drawing);
    const int viewable = state > 0;
    if (viewable && visible < 0) visible = t;
    if (state == 2 && titled < 0) titled = t;
    long ink = 0, tiles[64] = {0};
    if (XShmGetImage(d, DefaultRootWindow(d), img, rx, ry, AllPlanes)) {
      for (int y = 0; y < rh; ++y)
        for (int x = 0; x < rw; ++x) {
          const unsigned int px = *(const unsigned int*)(img->data + (size_t)y * img->bytes_per_line + 4 * (size_t)x);
          if (((px >> 16) & 0xff) == 255 && ((px >> 8) & 0xff) == 255 && (px & 0xff) == 255) {
            ++ink;
            ++tiles[(y * 8 / rh) * 8 + x * 8 / rw];
          }
        }
    }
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
  const char* shot = getenv("SAMPLER_SHOT");  // the whole screen as a PPM, before the close
  if (shot && !exited) {
    XWindowAttributes ra;
    XGetWindowAttributes(d, DefaultRootWindow(d), &ra);
    XImage* all = XGetImage(d, DefaultRootWindow(d), 0, 0, ra.width, ra.height, AllPlanes, ZPixmap);
    FILE* f = all ? fopen(shot, "wb") : NULL;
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
