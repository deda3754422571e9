/** Latency histogram shared by the client workers and the report: 0.1 ms buckets up to 2 s. */
export const BUCKET_MS = 0.1;
export const BUCKETS = 20_000;
