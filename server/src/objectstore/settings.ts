/**
 * Where objects live: any S3-compatible endpoint (a real S3, MinIO, R2) or the
 * embedded store. Changing these settings is all it takes to switch.
 */
export interface ObjectStoreSettings {
  /** Base address of the S3 API, e.g. "https://s3.sa-east-1.amazonaws.com" or "http://127.0.0.1:9000". */
  endpoint: string;
  region: string;
  bucket: string;
  accessKeyId: string;
  secretAccessKey: string;
  /** Public base address of the bucket's files; "" when the bucket has no public address. */
  publicBaseUrl: string;
  /** Bucket in the path ("/bucket/key") instead of the host name; local and most compatible stores need it. */
  forcePathStyle: boolean;
}

export const EMBEDDED_REGION = "us-east-1";
export const EMBEDDED_BUCKET = "talvora";

/**
 * The settings of an embedded store listening at `endpoint`. Its files have no
 * public address: every read goes through a presigned GET.
 */
export function embeddedSettings(endpoint: string, credentials: { accessKeyId: string; secretAccessKey: string }, bucket = EMBEDDED_BUCKET): ObjectStoreSettings {
  return {
    endpoint,
    region: EMBEDDED_REGION,
    bucket,
    accessKeyId: credentials.accessKeyId,
    secretAccessKey: credentials.secretAccessKey,
    publicBaseUrl: "",
    forcePathStyle: true,
  };
}

// S3's own rule for bucket names (lower case, digits, dots and hyphens, 3–63 long).
const BUCKET_NAME = /^[a-z0-9][a-z0-9.-]{1,61}[a-z0-9]$/;

/** Throws with a plain reason when the settings cannot work; returns them otherwise. */
export function checkSettings(settings: ObjectStoreSettings): ObjectStoreSettings {
  let endpoint: URL;
  try {
    endpoint = new URL(settings.endpoint);
  } catch {
    throw new Error(`object store: invalid endpoint "${settings.endpoint}"`);
  }
  if (endpoint.protocol !== "https:" && endpoint.protocol !== "http:") throw new Error("object store: the endpoint must be http or https");
  if (!BUCKET_NAME.test(settings.bucket)) throw new Error(`object store: invalid bucket name "${settings.bucket}"`);
  if (!settings.region) throw new Error("object store: the region is missing");
  if (!settings.accessKeyId || !settings.secretAccessKey) throw new Error("object store: the access key is missing");
  if (settings.publicBaseUrl) {
    const base = new URL(settings.publicBaseUrl);
    if (base.protocol !== "https:" && base.protocol !== "http:") throw new Error("object store: the public base address must be http or https");
  }
  return settings;
}
