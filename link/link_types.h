#ifndef VELINOR_LINK_LINK_TYPES_H
#define VELINOR_LINK_LINK_TYPES_H

/* What Linkpanel hands to the link libraries beside the transfer entries and return codes
 * of design/: the window handle and the callbacks. Plain C, shared by Portline and Cablink. */

#include "design/transfer_types.h"
#include "platform/abort_event.h"

#ifdef __cplusplus
extern "C" {
#endif

/* A window handle across the libraries; null means "no window". */
typedef void* LinkWindow;

/* Called after each data block; returning 0 aborts the transfer. bytesDone counts the
 * payload moved so far, bytesTotal the whole payload. */
typedef int (*ProgressCallback)(int fileIndex, int fileCount, int bytesDone, int bytesTotal);

/* Asked when the machine refuses a delete or a diagnostic with this reply frame;
 * returning 1 sends the command again. */
typedef int (*RefusedCallback)(const unsigned char* reply);

#ifdef __cplusplus
}
#endif

#endif
