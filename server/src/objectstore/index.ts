// The object store: presigning and server-side access for any S3-compatible
// bucket, and the embedded store the API server starts when none is configured.
export { ObjectStore, safeContentType, MAX_EXPIRY_MINUTES, MAX_SINGLE_UPLOAD_BYTES, UPLOAD_EXPIRY_MINUTES, DOWNLOAD_EXPIRY_MINUTES, type PresignedUpload, type StoredObject } from "./client.ts";
export { cleanFileName, keyBelongsTo, makeObjectKey, workspaceOfKey } from "./keys.ts";
export { checkSettings, embeddedSettings, EMBEDDED_BUCKET, EMBEDDED_REGION, type ObjectStoreSettings } from "./settings.ts";
export { startEmbeddedStore as start, type EmbeddedStoreOptions, type RunningStore } from "./embedded/store.ts";
