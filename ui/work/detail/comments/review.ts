import type { ClientUpload } from "../../tasks/api";

// A client's change request made on the client portal arrives as a comment whose body is a
// marker followed by JSON; the detail shows it as a request, not as the raw text.

const MARKERS = ["__TALVORA_CLIENT_REVIEW__:", "__TALVORA_PLANNING_REVIEW__:"] as const;

export interface ClientReview {
  text: string;
  uploadName?: string;
  uploadAt?: string;
}

function optionalText(value: unknown): string | undefined {
  return typeof value === "string" && value !== "" ? value : undefined;
}

/** The client review a comment body carries, or null when the body is a plain comment. */
export function parseClientReview(body: string): ClientReview | null {
  const marker = MARKERS.find((m) => body.startsWith(m));
  if (!marker) return null;
  let value: unknown;
  try {
    value = JSON.parse(body.slice(marker.length));
  } catch {
    return null;
  }
  if (typeof value !== "object" || value === null || Array.isArray(value)) return null;
  const record = value as Record<string, unknown>;
  if (record.kind !== "planning-review" || typeof record.text !== "string" || record.text.trim() === "") return null;
  const review: ClientReview = { text: record.text };
  const uploadName = optionalText(record.uploadName);
  const uploadAt = optionalText(record.uploadAt);
  if (uploadName) review.uploadName = uploadName;
  if (uploadAt) review.uploadAt = uploadAt;
  return review;
}

/** The task's upload the review refers to: the one sent at `uploadAt`, else the one named `uploadName`. */
export function reviewUpload(review: ClientReview, uploads: readonly ClientUpload[] | undefined): ClientUpload | undefined {
  const list = uploads ?? [];
  return (review.uploadAt ? list.find((u) => u.at === review.uploadAt) : undefined) ?? (review.uploadName ? list.find((u) => u.name === review.uploadName) : undefined);
}

const DATA_IMAGE = /^data:image\/[a-z0-9.+-]+[;,]/i;

/**
 * The upload's picture when it is an image data address; undefined otherwise.
 * WARNING: uploads come from outside the team; any other address is never loaded or followed.
 */
export function uploadPicture(upload: ClientUpload): string | undefined {
  return typeof upload.dataUrl === "string" && DATA_IMAGE.test(upload.dataUrl) ? upload.dataUrl : undefined;
}
