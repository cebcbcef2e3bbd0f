// node --experimental-websocket check.mjs PORT
// Logs a device in with nakama-js 2.8.0, then uses the storage, HTTP RPC,
// socket RPC and a slot match of the development server. Exits 1 on the first
// thing that does not hold.
import { Client } from "@heroiclabs/nakama-js";

globalThis.window = globalThis;  // the client's heartbeat failure path reads it
const port = process.argv[2] ?? "7350";
const fail = (what) => {
  console.error("FAILED: " + what);
  process.exit(1);
};
const check = (ok, what) => {
  if (!ok) fail(what);
  console.log("ok - " + what);
};

const client = new Client("gamesrvkey", "127.0.0.1", port, false);
const session = await client.authenticateDevice("nakama-js-check-" + Date.now(), true);
check(session.created && /^[a-zA-Z]{10}$/.test(session.username), "device login creates an account with a code name");

const account = await client.getAccount(session);
check(account.user.id === session.user_id, "the account is the session's user");

const readChips = async () => {
  const objects = await client.readStorageObjects(session, {
    object_ids: [{ collection: "RemoteWallet", key: "D", user_id: session.user_id }],
  });
  return objects.objects?.[0]?.value?.amount;
};
const start = await readChips();
check(Number.isInteger(start) && start >= 40, "a new player's chips record is made at sign-up");

const http = await client.rpc(session, "addCurrency", { amount: 500 });
check(JSON.parse(http.payload.jsonData).amount === start + 500, "HTTP RPC addCurrency");
check((await readChips()) === start + 500, "the chips record is readable");

let refused = false;
try {
  await client.writeStorageObjects(session, [{ collection: "RemoteWallet", key: "D", value: { amount: 9999 } }]);
} catch {
  refused = true;
}
check(refused, "a client cannot write its chips");

const socket = client.createSocket(false, false);
await socket.connect(session, false);
const ping = await socket.rpc("ping", "{}");
check(ping.id === "ping" && JSON.parse(ping.payload).error === "", "socket RPC ping");

const over = await socket.rpc("subCurrency", JSON.stringify({ amount: start + 100000 }));
check(JSON.parse(JSON.parse(over.payload).jsonData).Code === 6, "an overdraft is refused");

const joined = await socket.rpc("joinSlots", JSON.stringify({ slot: "Alice" }));
const matchId = JSON.parse(JSON.parse(joined.payload).jsonData).value;
const messages = [];
let wake = null;
socket.onmatchdata = (m) => {
  messages.push(m);
  if (wake) wake();
};
const nextData = () =>
  new Promise((resolve, reject) => {
    const take = () => resolve(messages.shift());
    if (messages.length) return take();
    wake = () => {
      wake = null;
      take();
    };
    setTimeout(() => reject(new Error("no match data")), 5000);
  });
const decode = (m) => {
  const envelope = JSON.parse(new TextDecoder().decode(m.data));
  return { op: Number.isNaN(m.op_code) ? 0 : m.op_code, data: JSON.parse(envelope.jsonData) };
};

const match = await socket.joinMatch(matchId);
check(match.match_id === matchId && match.authoritative, "the slot match is joined");
const hello = decode(await nextData());
check(hello.op === 0 && hello.data.balance === start + 500, "op 0 greets with the balance");

await socket.sendMatchState(matchId, 0, JSON.stringify({ command: "bet", bet: 1, lines: 40, purchase: 0 }));
const spin = decode(await nextData());
check(spin.op === 1 && spin.data.combination.length === 15, "a bet is answered with fifteen icons");
check(spin.data.winAmount === start + 460 + spin.data.slotWinAmount, "the bet was charged and the win paid");

await socket.leaveMatch(matchId);
check(true, "the match is left");
socket.disconnect(false);
console.log("all checks passed");
process.exit(0);
